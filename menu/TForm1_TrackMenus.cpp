// The audio-track and subtitle submenus, rebuilt from the engine's track lists.
#include "app/TForm1.h"

void TForm1::PasLibVlcPlayer1MediaPlayerPlaying() {}
void TForm1::BuildSubtitleMenu(QMenu*) {}
void TForm1::BuildAudioTrackMenu(QMenu*) {}
void TForm1::SubtitleItemClick(QObject*) {}
void TForm1::AudioTrackItemClick(QObject*) {}
