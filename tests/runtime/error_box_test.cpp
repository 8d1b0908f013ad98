/*
 * Checks the text of the error boxes for form and module procedures, and that showing them goes
 * through the message box service. The texts join the error number, its description and the
 * procedure, then add "of Formular" and the form's name for forms or "of Modul Globals" for
 * modules. errorBoxText appends the location exactly as it is given.
 */
#include <gtest/gtest.h>

#include "runtime/error_box.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using runtime::RunTimeError;

TEST(ErrorBox, Texts) {
  const RunTimeError overflow(runtime::err::Overflow);
  EXPECT_EQ(runtime::formErrorText(overflow, "cmdOK_Click", "frmDumpToFile"),
            "Error 6 (Overflow) in procedure cmdOK_Click of Formular frmDumpToFile");
  EXPECT_EQ(runtime::moduleErrorText(RunTimeError(4005, "Notes error: x"), "getTempDir"),
            "Error 4005 (Notes error: x) in procedure getTempDir of Modul Globals");
  EXPECT_EQ(runtime::errorBoxText(overflow, "Form_Terminate of Form1"),
            "Error 6 (Overflow) in procedure Form_Terminate of Form1");
}

TEST(ErrorBox, ShowsOneOkBoxUnderTheProgramTitle) {
  // Created before the show calls so that it records the boxes they produce.
  runtime::RecordingMessageBoxes boxes;
  runtime::showFormErrorBox(RunTimeError(runtime::err::ObjectNotSet), "cmdCopy_Click", "Form2");
  runtime::showModuleErrorBox(RunTimeError(runtime::err::DuplicateKey), "addDocTypes");

  // Each show call gives exactly one box, and the boxes are kept in call order.
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(
      boxes.shown()[0].prompt,
      "Error 91 (Object variable or With block variable not set) in procedure cmdCopy_Click of Formular "
      "Form2");
  EXPECT_EQ(boxes.shown()[1].prompt,
            "Error 457 (This key is already associated with an element of this collection) in procedure "
            "addDocTypes of Modul Globals");
  for (const runtime::ShownMessageBox& b : boxes.shown()) {
    EXPECT_EQ(b.buttons, runtime::vbOKOnly);
    EXPECT_EQ(b.title, "Brimlode");
  }
}

}  // namespace
