// The dialogs the main window keeps between openings (field dump, copy/move, database picker) keep
// their own controls' places, sizes and fonts when the main window is resized between two openings:
// the main window's proportional layout scales its own controls only.
#include <QDialog>
#include <QMap>
#include <QTest>
#include <QTimer>

#include "form1_fixture.h"
#include "main_window/form2.h"
#include "main_window/form3.h"
#include "main_window/frm_dump_to_file.h"

namespace {

// What the user sees of a control: where it is, how large, its font size and whether it shows.
struct Look {
  QRect geometry;
  int pointSize = 0;
  bool visible = false;
  bool operator==(const Look&) const = default;
};

QMap<QString, Look> looksOf(const QWidget* dialog) {
  QMap<QString, Look> looks;
  for (const QWidget* control : dialog->findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || !control->property("TabIndex").isValid()) continue;
    looks.insert(control->objectName(),
                 {control->geometry(), control->font().pointSize(), control->isVisible()});
  }
  return looks;
}

class DialogsAfterResize : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    const auto db = builder().createDatabase({}, QStringLiteral("shown.nsf"), QStringLiteral("Shown"));
    showInClient(db);
    form_->show();
    form_->Form_Load();  // records the main window's controls
    control<QListWidget>("fldList")->addItem(QStringLiteral("Subject: Hello"));
  }

  // The dialog's controls as the button opens it: a modal dialog is looked at while it runs. Each is
  // then hidden, as it hides itself when its work is done, and kept for the next opening (the close
  // box would unload it).
  template <class Dialog>
  QMap<QString, Look> openAndLook(const char* button) {
    QMap<QString, Look> looks;
    bool looked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = form_->findChild<Dialog*>();
      if (!dialog || !dialog->isVisible()) return;
      looks = looksOf(dialog);
      looked = true;
      dialog->hide();
    });
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    if (!looked) {  // a modeless dialog: it is open now
      auto* dialog = form_->findChild<Dialog*>();
      EXPECT_TRUE(dialog && dialog->isVisible()) << button;
      if (!dialog) return looks;
      looks = looksOf(dialog);
      dialog->hide();
      QCoreApplication::processEvents();
    }
    return looks;
  }

  template <class Dialog>
  void expectUnchangedByResizes(const char* button) {
    const QMap<QString, Look> first = openAndLook<Dialog>(button);
    ASSERT_FALSE(first.isEmpty()) << button;
    const Dialog* kept = form_->findChild<Dialog*>();
    const QSize size = form_->size();
    // Larger, smaller, and back to the recorded size: each opening after it looks as the first did.
    for (const QSize to : {size * 3 / 2, QSize(size.width() * 4 / 5, size.height() * 4 / 5), size}) {
      form_->resize(to);
      QCoreApplication::processEvents();
      const QMap<QString, Look> again = openAndLook<Dialog>(button);
      ASSERT_EQ(form_->findChild<Dialog*>(), kept) << button << ": the dialog was made anew";
      for (auto it = first.begin(); it != first.end(); ++it) {
        const Look now = again.value(it.key());
        EXPECT_EQ(now.geometry, it->geometry)
            << button << " " << it.key().toStdString() << " at " << to.width();
        EXPECT_EQ(now.pointSize, it->pointSize) << button << " " << it.key().toStdString();
        EXPECT_EQ(now.visible, it->visible) << button << " " << it.key().toStdString();
      }
    }
  }
};

TEST_F(DialogsAfterResize, TheFieldDumpDialogKeepsItsControls) {
  expectUnchangedByResizes<frmDumpToFile>("cmdDump");
}

TEST_F(DialogsAfterResize, TheCopyMoveDialogKeepsItsControls) {
  expectUnchangedByResizes<Form2>("cmdDocCopy");
}

TEST_F(DialogsAfterResize, TheDatabasePickerKeepsItsControls) {
  expectUnchangedByResizes<Form3>("cmdDbPicker");
}

// The main window's own controls still follow it.
TEST_F(DialogsAfterResize, TheMainWindowsControlsStillScale) {
  auto* list = control<QListWidget>("idList");
  const QRect before = list->geometry();
  form_->resize(form_->size() * 2);
  QCoreApplication::processEvents();
  EXPECT_NEAR(list->width(), before.width() * 2, 2);
  EXPECT_NEAR(list->x(), before.x() * 2, 2);
}

}  // namespace
