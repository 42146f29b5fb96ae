/*
 * Builds the dark playlist window around a tree widget and leaves the work on its rows to
 * PlaylistRows. The constructor ties the rows to the list and its pictures, builds the controls,
 * then sets the title and the header picture. Mouse events on the list pass through eventFilter,
 * which turns a double click into RowActivated with the selected row. Dropped URLs become local
 * paths and leave through FilesDropped; the window itself neither plays nor appends anything.
 */
#include "playlist/TForm2.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/AppCursor.h"
#include "playback/PathText.h"

namespace {

// The palette alone is not enough for a child widget: the fill flag makes it paint its own
// background.
void Colour(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetPixelHeight(QWidget* widget, int pixels) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

}  // namespace

// rows_ keeps the list pointer and a reference to ImageList1, so both must be declared before it
// in the class: members are built in the order of declaration, not of this list.
TForm2::TForm2()
    : QWidget(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ListView1(new QTreeWidget(this)),
      rows_(ListView1, ImageList1) {
  BuildDesign();
  FormCreate();
}

void TForm2::BuildDesign() {
  resize(674, 201);
  setAcceptDrops(true);
  ListView1->setColumnCount(3);
  ListView1->setHeaderLabels({"Datei", "Länge", "Ordner"});
  ListView1->setColumnWidth(0, 250);
  ListView1->setColumnWidth(1, 90);
  ListView1->setColumnWidth(2, 115);
  // The last column takes what the others leave: in a window 674 wide, 250 and 90 are taken and
  // "Ordner" grows from 115 to about 334.
  ListView1->header()->setStretchLastSection(true);
  ListView1->setRootIsDecorated(false);
  ListView1->setIconSize(QSize(16, 16));
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSortingEnabled(false);
  ListView1->setFrameShape(QFrame::NoFrame);
  ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Colour(ListView1, QColor(20, 20, 20), QColor(170, 170, 170));
  SetPixelHeight(ListView1, 19);
  // Moves without a pressed button are reported only with tracking on, and eventFilter needs them
  // to reveal the pointer.
  ListView1->viewport()->setMouseTracking(true);
  ListView1->viewport()->installEventFilter(this);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setFixedHeight(15);
  StatusBar1->setSizeGripEnabled(false);
  Colour(StatusBar1, QColor(22, 22, 22), QColor(170, 170, 170));
  SetPixelHeight(StatusBar1, 11);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ListView1, 1);
  layout->addWidget(StatusBar1);
}

void TForm2::FormCreate() {
  setWindowTitle("Liste");
  ListView1->headerItem()->setIcon(0, ImageList1.value(0));
  // This removes the rows but keeps the header item, so the picture just set stays.
  ListView1->clear();
}

void TForm2::FormDropFiles(const QStringList& paths) { emit FilesDropped(paths); }

void TForm2::ListView1DblClick() {
  const int row = rows_.Selected();
  // Selected returns -1 when no row is selected, and then nobody is told.
  if (row >= 0) emit RowActivated(row);
}

void TForm2::ListView1MouseMove() { AppCursor::Reveal(); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ListView1->viewport()) return false;
  if (event->type() == QEvent::MouseMove) ListView1MouseMove();
  // The press before it has already selected the row under the pointer, if any.
  if (event->type() == QEvent::MouseButtonDblClick) ListView1DblClick();
  // False passes the event on, so the list still selects rows as usual.
  return false;
}

void TForm2::dragEnterEvent(QDragEnterEvent* event) {
  // Without this the drop itself would not be delivered.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm2::dropEvent(QDropEvent* event) {
  FormDropFiles(PathText::LocalPaths(event->mimeData()->urls()));
  event->acceptProposedAction();
}
