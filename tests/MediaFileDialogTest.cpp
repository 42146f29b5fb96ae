// SPDX-License-Identifier: GPL-3.0-or-later
// "Datei öffnen": Qt's dialog in German, offering video and sound files together at first.
#include <QAbstractItemView>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "tests/support/Patience.h"
#include "widgets/MediaFileDialog.h"
#include "widgets/QtGermanCatalogue.h"

namespace {

// Builds a folder of four empty files and a subfolder once, then opens a fresh dialog on it for
// each test and each data row. One part checks which names the first filter lets through and how
// the filters are worded. The other looks up captions by key through Caption and compares them
// with the German text. The translator has to be installed before the first dialog is built, and
// the folder has to be read before the model is asked for the subfolder.
const QStringList kFiles = {"Lied.mp3", "Film.mp4", "Notizen.txt", "Bild.png"};
const QString kSubfolder = "Staffel 1";

// The names the dialog's list shows for the folder it looks at; the filter leaves out the others.
QStringList ListedNames(const QFileDialog& dialog) {
  // "treeView" is the object name inside Qt's own widget dialog; a dialog drawn by the platform
  // would have no such child.
  const auto* list = dialog.findChild<QTreeView*>("treeView");
  const QModelIndex folder = list->rootIndex();
  QStringList names;
  for (int row = 0; row < list->model()->rowCount(folder); ++row) {
    names.append(list->model()->index(row, 0, folder).data().toString());
  }
  // Sorted so that the result depends neither on the view's sort order nor on folders being listed
  // first.
  names.sort();
  return names;
}

}  // namespace

class MediaFileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(QCoreApplication::installTranslator(&qtTexts_));
    QVERIFY(folder_.isValid());
    // Empty files will do, as the filters go by name alone.
    for (const QString& name : kFiles) {
      QFile file(folder_.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder_.path()).mkdir(kSubfolder));
  }

  // QtTest runs this before every data row too, so a folder selected in one row does not carry
  // over to the next.
  void init() {
    dialog_ = std::make_unique<MediaFileDialog>();
    dialog_->setDirectory(folder_.path());
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    // The model belongs to the dialog, so the pointer holds only until cleanup.
    model_ = dialog_->findChild<QFileSystemModel*>();
    QVERIFY(model_);
    // The model reads the folder on a thread of its own.
    QTRY_VERIFY_WITH_TIMEOUT(model_->index(QDir(folder_.path()).filePath(kSubfolder)).isValid(), kPatienceMs);
  }
  void cleanup() { dialog_.reset(); }

  void firstFilterShowsVideoAndSound() {
    QCOMPARE(dialog_->windowTitle(), QString("Datei öffnen"));
    QVERIFY(dialog_->selectedNameFilter().startsWith("Video- und Audiodateien (*.mp4 "));
    // The subfolder stays listed although it matches no pattern: name filters apply to files, not
    // to folders.
    QTRY_COMPARE_WITH_TIMEOUT(ListedNames(*dialog_), QStringList({"Film.mp4", "Lied.mp3", kSubfolder}),
                              kPatienceMs);
    const QStringList filters = dialog_->nameFilters();
    QCOMPARE(filters.size(), 4);
    // Checked from both sides: a pattern of its own kind is there, one of the other kind is not.
    QVERIFY(filters[1].startsWith("Videodateien (") && filters[1].contains("*.mkv") &&
            !filters[1].contains("*.mp3"));
    QVERIFY(filters[2].startsWith("Audiodateien (") && filters[2].contains("*.mp3") &&
            !filters[2].contains("*.mp4"));
    QCOMPARE(filters[3], QString("Alle Dateien (*)"));
  }

  void captionsAreGerman_data() {
    QTest::addColumn<QString>("caption");  // what names the text below
    QTest::addColumn<QString>("german");
    QTest::newRow("size column") << "header 1"
                                 << "Größe";
    QTest::newRow("type column") << "header 2"
                                 << "Typ";
    QTest::newRow("date column") << "header 3"
                                 << "Änderungsdatum";
    QTest::newRow("a folder's type") << "folder type"
                                     << "Verzeichnis";
    QTest::newRow("rename") << "qt_rename_action"
                            << "&Umbenennen";
    QTest::newRow("delete") << "qt_delete_action"
                            << "&Löschen";
    QTest::newRow("new folder") << "qt_new_folder_action"
                                << "&Neues Verzeichnis";
    QTest::newRow("new folder button") << "newFolderButton"
                                       << "Neuen Ordner erstellen";
    QTest::newRow("open a folder") << "accept on a folder"
                                   << "Öffnen";
  }
  void captionsAreGerman() {
    QFETCH(QString, caption);
    QFETCH(QString, german);
    // Each retry calls Caption again, which is harmless: selecting the same folder twice changes
    // nothing.
    QTRY_COMPARE_WITH_TIMEOUT(Caption(caption), german, kPatienceMs);
  }

 private:
  // The key decides where to look: "header 2" asks the model for section 2 and yields "Typ", while
  // a key without a branch of its own is taken as the object name of an action.
  QString Caption(const QString& caption) {
    if (caption.startsWith("header ")) {
      return model_->headerData(caption.back().digitValue(), Qt::Horizontal).toString();
    }
    const QString subfolder = QDir(folder_.path()).filePath(kSubfolder);
    if (caption == "folder type") return model_->index(subfolder).siblingAtColumn(2).data().toString();
    if (caption == "newFolderButton") return dialog_->findChild<QToolButton*>(caption)->toolTip();
    if (caption == "accept on a folder") {
      // As a click on the folder's row selects it; the dialog then names its button anew.
      dialog_->findChild<QTreeView*>("treeView")
          ->selectionModel()
          ->setCurrentIndex(model_->index(subfolder),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      // The mnemonic mark is removed, so only the word counts, not which letter is underlined.
      return dialog_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text().remove('&');
    }
    return dialog_->findChild<QAction*>(caption)->text();
  }

  // installTranslator takes no ownership, so the catalogue lives as long as the test object.
  QtGermanCatalogue qtTexts_;
  QTemporaryDir folder_;
  std::unique_ptr<MediaFileDialog> dialog_;
  QFileSystemModel* model_ = nullptr;
};

QTEST_MAIN(MediaFileDialogTest)
#include "MediaFileDialogTest.moc"
