#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The info window: the product name and the keys that control playback.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  TForm3();

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
};
