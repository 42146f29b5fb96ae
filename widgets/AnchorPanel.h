// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

// Plain coloured panel whose children keep their distances to the edges they are anchored to.
class AnchorPanel : public QFrame {
  Q_OBJECT
 public:
  // Each value is a bit of its own, so that anchors can be combined.
  enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
  Q_DECLARE_FLAGS(Anchors, Anchor)

  AnchorPanel(QWidget* parent, QSize placedSize);

  void SetColor(const QColor& color);
  // The rectangle is measured in a panel of placedSize, whatever size the panel has now. The
  // default needs its explicit Anchors, as the flag operators are declared only after the class.
  void Place(QWidget* child, QRect placedRect, Anchors anchors = Anchors(akLeft | akTop));
  void Fill(QWidget* child);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Placement {
    // Becomes null when the child is deleted elsewhere.
    QPointer<QWidget> child;
    QRect placedRect;
    Anchors anchors;
    bool fills;
  };

  void Arrange(const Placement& placement) const;
  void Record(const Placement& placement);

  // The reference for every placedRect; it stays fixed while the panel is resized.
  QSize placedSize;
  QList<Placement> placements;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorPanel::Anchors)
