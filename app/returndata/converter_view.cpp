/*
 * Runs the program's form view: it answers import, filing and print commands, and passes itself to
 * the importers, the filing code and the box answers as the holder of the Return data. MakeForm
 * builds the form late, on first sight or when an item or a printout is wanted, whichever comes
 * first. Import commands must pass RequireOpenDatabase, which tests the client set that
 * OnInitialUpdate takes from the document, so that update has to come before an import.
 */
#include "app/returndata/converter_view.h"

#include "app/answers/box_answers.h"
#include "app/answers/instance_counts.h"
#include "app/filing/filing_road.h"
#include "app/filing/open_consumer_file.h"
#include "app/returndata/record_form.h"
#include "app/shell/converter_doc.h"
#include "import/csm_importer.h"
#include "import/database_writer.h"
#include "import/duplicate_checks.h"
#include "import/protax_importer.h"
#include "import/sol6_importer.h"
#include "platform/win/first_sight.h"
#include "platform/win/presenter.h"

#include <sqlite3.h>

#include <QLayout>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

// The entries and the map are static because the caller gets a pointer to the map that must
// outlive this call.
const MessageMap* CBrelConverterView::ThisMessageMap() {
  static const CommandEntry kCommands[] = {
      CommandHandler(ID_IMPORT_CSM_1997, &CBrelConverterView::OnImportCsm1997),
      CommandHandler(ID_IMPORT_CSM_1998, &CBrelConverterView::OnImportCsm1998),
      CommandHandler(ID_IMPORT_CSM_1999, &CBrelConverterView::OnImportCsm1999),
      CommandHandler(ID_IMPORT_PROTAX, &CBrelConverterView::ImportProTaxFile),
      CommandHandler(ID_IMPORT_RTF_MAIL_MERGE, &CBrelConverterView::ImportRtfMailMerge),
      CommandHandler(ID_OPEN_CONSUMER_FILE, &CBrelConverterView::OnOpenConsumerFile),
      CommandHandler(ID_FILE_PRINT, &CBrelConverterView::OnFilePrint),
      CommandHandler(ID_FILE_PRINT_DIRECT, &CBrelConverterView::OnFilePrintDirect),
      CommandHandler(ID_FILE_PRINT_PREVIEW, &CBrelConverterView::OnFilePrintPreview),
  };
  static const MessageMap map{CView::ThisMessageMap(), kCommands, {}};
  return &map;
}

void CBrelConverterView::OnInitialUpdate() {
  if (formMade_) {
    HideImportProgress();
  } else if (!formAwaited_ && GetWidget() != nullptr) {
    // A program that stays minimised never shows the form, and laying it out would
    // load the fonts; it is made when first seen, or when an item is asked for.
    formAwaited_ = true;
    // formAwaited_ keeps a second update from registering this callback again. If GetDlgItem or a
    // print command makes the form earlier, the callback finds formMade_ set and changes nothing.
    WhenFirstSeen(*GetWidget(), [this] { MakeForm(); });
  }
  const auto* document = dynamic_cast<const CBrelConverterDoc*>(GetDocument());
  // The pointer is borrowed: the document keeps ownership. A document of another class gives null,
  // which stops the import commands.
  DatabaseClientSet = document ? document->DocumentClientSet.get() : nullptr;
  CView::OnInitialUpdate();
}

QWidget* CBrelConverterView::GetDlgItem(int item) {
  QWidget* form = MakeForm();
  return form ? FindFormItem(*form, item) : nullptr;
}

QWidget* CBrelConverterView::MakeForm() {
  QWidget* form = GetWidget();
  if (form == nullptr || formMade_) return form;
  // Set before building, so that a nested call returns the widget and does not build a second form
  // in it.
  formMade_ = true;
  BuildRecordForm(*form, m_hWnd);
  HideImportProgress();
  // As showing the view would have done, so that it prints laid out even unseen.
  if (form->layout() != nullptr) form->layout()->activate();
  return form;
}

void CBrelConverterView::HideImportProgress() {
  for (int item : {kImportProgressItem, kImportingLabelItem}) {
    if (QWidget* widget = FindFormItem(*GetWidget(), item)) widget->hide();
  }
}

void CBrelConverterView::OnFilePrint() {
  // A print command can arrive before the form was ever seen, when the widget is still empty.
  MakeForm();
  CView::OnFilePrint();
}

void CBrelConverterView::OnFilePrintDirect() {
  MakeForm();
  CView::OnFilePrintDirect();
}

void CBrelConverterView::OnFilePrintPreview() {
  MakeForm();
  CView::OnFilePrintPreview();
}

void CBrelConverterView::StepImportProgress() {
  // Returning before GetDlgItem means that no form is made just to step a bar that is not shown,
  // and the step stays negative.
  if (ProgressStep < 0) return;
  // A Windows progress bar stops at its end; Qt's would ignore a value past it.
  if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(kImportProgressItem))) {
    // With a maximum of 100, step 100 sets 100 and leaves ProgressStep at 101; the next call sets
    // 100 again.
    bar->setValue(std::min(ProgressStep, bar->maximum()));
  }
  ++ProgressStep;
}

std::string CBrelConverterView::GetFormFieldValue(int instance, const std::string& key) {
  return answers::AnswerBoxValue(*this, instance, key);
}

int CBrelConverterView::CountFormInstances(const std::string& key) {
  return answers::AnswerInstanceCount(*this, key);
}

bool CBrelConverterView::ImportForFiling(std::string path, int irmarkOnly) {
  return filing::ImportForFiling(
      *this, path, irmarkOnly ? filing::FilingRun::IRMarkOnly : filing::FilingRun::FileOnline);
}

bool CBrelConverterView::RecordExists(const CBrelDaoRecordset& newRow) {
  const auto* document = dynamic_cast<const CBrelConverterDoc*>(GetDocument());
  if (document == nullptr || document->DocumentDatabase == nullptr) {
    // Thrown, not returned as false, since false would tell the caller that no equal row exists.
    throw CDaoException(SQLITE_MISUSE, "The professional database is not open.");
  }
  return HasEqualRow(*document->DocumentDatabase, newRow);
}

int CBrelConverterView::WriteReturnToDatabase(int flag) { return WriteReturnData(*this, flag); }

void CBrelConverterView::OnOpenConsumerFile() { filing::OpenConsumerFile(*this); }

bool CBrelConverterView::RequireOpenDatabase() const {
  if (DatabaseClientSet != nullptr) return true;
  AfxMessageBox(kDatabaseNotOpen, MB_OK);
  return false;
}

void CBrelConverterView::OnImportCsm1997() {
  // ClearReturnData leaves ReturnYear alone, so each CSM command puts its own year in before the
  // import starts.
  ReturnYear = 1997;
  ImportCsmReport();
}

void CBrelConverterView::OnImportCsm1998() {
  ReturnYear = 1998;
  ImportCsmReport();
}

void CBrelConverterView::OnImportCsm1999() {
  ReturnYear = 1999;
  ImportCsmReport();
}

void CBrelConverterView::ImportCsmReport() {
  if (RequireOpenDatabase()) ImportCsm(*this);
}

void CBrelConverterView::ImportProTaxFile() {
  if (RequireOpenDatabase()) ImportProTax(*this);
}

void CBrelConverterView::ImportRtfMailMerge() {
  if (RequireOpenDatabase()) ImportSol6MailMerge(*this);
}
