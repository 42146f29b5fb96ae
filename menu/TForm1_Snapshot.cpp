// The picture now shown, saved on the desktop.
#include "app/TForm1.h"

void TForm1::MenuScreenshotClick() {}
