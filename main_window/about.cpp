// The About box. Controls served: Image1, Label_0 to Label_3.
#include "main_window/about.h"

#include <QIcon>
#include <QPixmap>

#include "main_window/program_art.h"
#include "main_window/program_version.h"
#include "notes_access/make_clip.h"
#include "notes_access/window_helpers.h"
#include "runtime/error_box.h"
#include "runtime/escape_key.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/run_time_error.h"
#include "runtime/shell.h"
#include "ui_about.h"

About::About(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::About>()) {
  ui_->setupUi(this);
  ui_->Image->setPixmap(main_window::aboutPicture(ui_->Image->size()));
  ui_->Image1->setPixmap(main_window::programIcon().pixmap(ui_->Image1->size()));
  runtime::applyFixedPitchFallback(this);

  runtime::connectHandler(ui_->Image1, &main_window::ClickableLabel::clicked, this, &About::Image1_Click);
  main_window::ClickableLabel* lines[] = {ui_->Label_0, ui_->Label_1, ui_->Label_2, ui_->Label_3};
  for (int index = 0; index < 4; ++index)
    runtime::connectHandler(lines[index], &main_window::ClickableLabel::clicked, this,
                            [this, index] { Label_Click(index); });
  // The box ends by its picture, a link line or its close box; Escape is none of them.
  runtime::giveEscapeNoMeaning(this);
  Form_Load();
}

About::~About() = default;

void About::Form_Load() {
  ui_->lblVer->setText(main_window::versionLabel(main_window::programVersion()));
  Globals::CenterForm(this);
  Globals::StayNotOnTop(this);
}

void About::Image1_Click() {
  try {
    reject();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Image1_Click"),
                              QStringLiteral("About"));
  }
}

void About::Label_Click(int index) {
  try {
    const main_window::ClickableLabel* lines[] = {ui_->Label_0, ui_->Label_1, ui_->Label_2, ui_->Label_3};
    if (index == 1 || index == 3) {
      // The link lines read: a label word, ": " and the address.
      const QString caption = lines[index]->text();
      const qsizetype colon = caption.indexOf(QLatin1String(": "));
      const QString address = caption.mid(colon < 0 ? 1 : colon + 2);
      runtime::shellExecuteOpen(address, 1);
      reject();
    } else if (index == 0) {
      Globals::MakeClip(QStringLiteral("empty.nsf"));
    }
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Label_Click"),
                              QStringLiteral("About"));
  }
}
