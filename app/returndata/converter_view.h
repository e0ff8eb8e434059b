#pragma once
// The program's single view: a form over the professional database's client table
// that holds the Return data of the return being filed or imported. Its commands stand
// in no menu; they act when a command arrives at the view.

#include "app/returndata/return_data.h"
#include "platform/docview/view.h"

#include <string>

class ImportClients;
class QWidget;

constexpr UINT ID_IMPORT_CSM_1998 = 0x8004;
constexpr UINT ID_IMPORT_PROTAX = 0x8005;
constexpr UINT ID_IMPORT_CSM_1999 = 0x8006;
constexpr UINT ID_IMPORT_CSM_1997 = 0x8007;
constexpr UINT ID_IMPORT_RTF_MAIL_MERGE = 0x8008;
constexpr UINT ID_OPEN_CONSUMER_FILE = 0x8009;

constexpr char kDatabaseNotOpen[] = "Brel database not open...";

class CBrelConverterView : public CView, public ReturnData {
 public:
  // The open client set of the professional database, taken from the document at the
  // first update; null while the database is not open, which in this program is always.
  CBrelClientSet* DatabaseClientSet = nullptr;
  // The clients of the import under way, which the database writer stores into; null
  // when no import is, and each write is then a client of its own.
  ImportClients* CurrentImport = nullptr;

  // The text of box `key` ("FORM|BOX") of form or section instance `instance`.
  virtual std::string GetFormFieldValue(int instance, const std::string& key);
  // How many instances of the form or section `key` the return holds.
  virtual int CountFormInstances(const std::string& key);

  // Files the return at `path` online, or with `irmarkOnly` only computes its IRmark and
  // stores it for the consumer product. False when the IRmark was not stored.
  bool ImportForFiling(std::string path, int irmarkOnly);

  // While ProgressStep is not negative, moves the progress bar to it and counts on.
  void StepImportProgress();

  // The other vendors' importers. Each needs the professional database open; without
  // it, it says so and writes nothing.
  void ImportCsmReport();
  void ImportProTaxFile();
  void ImportRtfMailMerge();

  // Whether the table of `newRow` already holds an equal row, looked up in the
  // document's database (import/duplicate_checks.h). Throws CDaoException when that
  // database is not open or fails.
  bool RecordExists(const CBrelDaoRecordset& newRow);

  // Stores the Return data in the document's database and clears it
  // (import/database_writer.h): flag 1 a whole return of one client, 0 one entry.
  // Gives 1 when a new tax-form row was stored.
  int WriteReturnToDatabase(int flag);

  // An item of the form, by its identifier; null when there is none. The form is made
  // if it was not yet.
  QWidget* GetDlgItem(int item);

  // Hides the import progress bar and its caption.
  void HideImportProgress();

  // Hides the import progress and takes the client set from the document.
  void OnInitialUpdate() override;

  // Print the form, made first if it was not yet.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();

 protected:
  void OnImportCsm1997();
  void OnImportCsm1998();
  void OnImportCsm1999();
  void OnOpenConsumerFile();

  DECLARE_MESSAGE_MAP()

 private:
  // Shows "Brel database not open..." and gives false when there is no client set.
  bool RequireOpenDatabase() const;
  // The view's window, with the form in it made; null when the view has no window.
  QWidget* MakeForm();

  bool formMade_ = false;
  bool formAwaited_ = false;
};
