#pragma once
// CFormInvisible, the windowless model of one tax form: pages of shapes with their
// text pools, fonts, palette, form script and properties. The fill-in window
// derives from it and overrides its notifications; callers that only read box
// data use it in DataOnly mode, which measures nothing and needs no window system.

#include "forms/doc_info.h"
#include "forms/doc_properties.h"
#include "forms/shape.h"
#include "platform/win/types.h"
#include "util/str.h"

#include <cstdint>
#include <memory>
#include <string>

struct tagPDA;
class CRenderPrint;
class QPrinter;
class XmlDocument;

class CFormInvisible {
 public:
  enum Mode : int { DataOnly = 1 };

  enum ShapeType : std::uint8_t {
    ShapeRect = 2,
    ShapeText = 3,
    ShapeBox = 4,
    ShapeFilledArea = 5,
    ShapeNotDrawn = 6,
    ShapePicture = 7,
  };

  // The validation types the form engine acts on; others are kept as they are.
  enum ValidationType : unsigned {
    ValidationTickX = 2,     // a tick box drawn with "X"
    ValidationMultiLine = 3, // several lines when the box has two or more rows
    ValidationOneLine = 4,   // the whole text on one line
    ValidationTickY = 6,     // a tick box drawn with "Y"
  };

  struct CBoxDetails {
    const char* script;     // the empty text when none
    const char* irId;       // null when none
    unsigned boxId;
    unsigned page;          // from 0
    unsigned scheduleId;
    SIZE capacity;          // columns and rows of characters
    unsigned instance;
    unsigned validationType;
    unsigned readOnly;      // 1 or 0
    RECT rect;              // tenths of a millimetre
  };

  explicit CFormInvisible(Mode mode);
  CFormInvisible();
  CFormInvisible(const CFormInvisible&) = delete;
  CFormInvisible& operator=(const CFormInvisible&) = delete;

  // Virtual operations, in this order.
  virtual ~CFormInvisible();
  virtual void Free();
  virtual void OnPrintNewPage();
  virtual void OnNewCopy();
  virtual int PrintForm(HWND owner, tagPDA* printDialog, bool inDocument);
  virtual Gantry::CStr GetFormTitle() const;
  virtual int RemovePage(unsigned index);
  virtual void OnFormLoaded();
  virtual void OnNewPage(unsigned page, unsigned count);
  virtual void OnSetPage();
  virtual unsigned GetCurrentPage() const;
  virtual int SetCurrentPage(unsigned page);
  virtual int OnPrePrintForm(tagPDA& printDialog);
  virtual int OnPrintProgress(HWND owner, unsigned done, unsigned total,
                              unsigned long& state) const;
  virtual void OnReadOnlyStatusChanged(int readOnly);

  // Lifetime and the template file. Non-zero for success.
  void UnloadFormTemplate();
  int LoadForm(const char* path, bool propertiesOnly);
  int LoadFormFromBuffer(const void* data, unsigned size, bool propertiesOnly);
  int SaveAs(const char* path) const;
  // SaveAs that says why it failed: which value the file cannot hold, or the system's
  // text; empty once the file is written.
  std::string SaveAsWithReason(const char* path) const;
  int FormLoaded() const;

  // Asks which printer, pages and copies, starting from all pages once; non-zero when
  // the user confirmed.
  int PrintFormDialog(HWND owner, tagPDA& printDialog, unsigned long flags);

  // Properties, scripts, read-only.
  void GetDocumentProperties(DocProperties& properties) const;
  void SetDocumentProperties(const DocProperties& properties);
  const char* GetFormScript() const;  // null when there is none
  void SetFormScript(const char* script);
  const char* GetPageScript(unsigned page) const;
  void SetPageScript(unsigned page, const char* script);
  void SetReadOnly(int readOnly);
  int IsReadOnly() const;

  // Boxes, named by box ID and instance: the first fill-in box with both, pages
  // in order and shapes in order.
  int GetBoxDetails(unsigned boxId, unsigned instance, CBoxDetails& details) const;
  int EnumBoxDetails(unsigned long& cursor, CBoxDetails& details) const;
  const char* GetBoxScript(unsigned boxId, unsigned instance) const;
  const char* GetBoxIRID(unsigned boxId, unsigned instance) const;
  unsigned GetBoxValidationType(unsigned boxId, unsigned instance) const;
  unsigned GetBoxScheduleID(unsigned boxId, unsigned instance) const;
  unsigned GetBoxReadOnly(unsigned boxId, unsigned instance) const;
  unsigned GetBoxRightJustify(unsigned boxId, unsigned instance) const;
  void SetBoxScript(unsigned boxId, unsigned instance, const char* script);
  void SetBoxIRID(unsigned boxId, unsigned instance, const char* irId);
  void SetBoxScheduleID(unsigned boxId, unsigned instance, unsigned scheduleId);
  void SetBoxValidationType(unsigned boxId, unsigned instance, unsigned type);
  void SetBoxReadOnly(unsigned boxId, unsigned instance, int readOnly);
  void SetBoxRightJustify(unsigned boxId, unsigned instance, int rightJustify);

  // Pages and shapes. The shape calls work on the last page.
  int NewPage();
  unsigned InsertPage(unsigned at);
  unsigned GetNumPages() const;
  unsigned GetCurrentObjectPage() const;
  unsigned GetCurrentObject() const;
  int GetShapeRect(unsigned shape, RECT& rect) const;
  int SetShapeRect(unsigned shape, const RECT& rect);
  int GetShapeType(unsigned shape);
  const char* GetShapeText(unsigned shape) const;
  int SetShapeText(unsigned shape, const char* text);
  int AddRect(int at, int left, int top, int right, int bottom);
  int CreateText(unsigned page, int left, int top, int right, int bottom,
                 const char* text, int length, bool replace);
  int AddText(unsigned page, int x, int y, int width, int height, const char* text,
              int length);
  int SetText(unsigned page, int x, int y, int width, int height, const char* text,
              int length);
  int AddText(int x, int y, int width, int height, const char* text, int length);
  SIZE AddText(int x, int y, const char* text, int length);
  int DuplicatePage(unsigned at, unsigned source);
  int InsertForm(unsigned at, const CFormInvisible& other, unsigned first, unsigned count,
                 bool mapColours);
  int MergePage(unsigned page, const CFormInvisible& other, unsigned otherPage);
  int CopyShapes(unsigned toPage, unsigned at, unsigned fromPage, unsigned first,
                 unsigned count);
  void DeleteShapes(unsigned page, unsigned first, unsigned count);
  void OffsetShapes(long dx, long dy, unsigned firstPage, unsigned pageCount);
  int RemoveTrailingBlankPages();
  void ClearCurrentPage();
  void CompactAllText();
  void SetPageOrientation(int orientation);
  int GetPageOrientation() const;
  const char* GetPageName(unsigned page) const;
  SIZE GetPageSize() const;

  // Fonts and colours.
  int AddFont(const char* face, int pitchAndFamily, int charset);
  void AddCompatibilityFonts();
  void RemoveFonts();
  void RemovePalette();
  // Gives font `index` a new face, height, weight and italic flag.
  void ReplaceFont(int index, const char* face, int height, int weight, bool italic);
  void SetFont(int index, int size, int style);
  void GetFont(int* index, int* size, int* style) const;
  unsigned SetForeColour(unsigned paletteIndex);
  unsigned SetBackColour(unsigned paletteIndex);
  unsigned AddPaletteEntry(COLORREF colour);

  // Measuring, in tenths of a millimetre; all 0 in DataOnly mode.
  SIZE GetTextSize(const char* text, int length) const;
  int GetTextHeight(const char* text, int length, int width) const;
  int GetWordWrapCharacter(const char* text, int length, unsigned width, int style) const;
  int GetBaseline() const;

  // Forms-data XML of the form's values (form_xml.cpp, form_xml_save.cpp). A part of 0
  // is the whole file; otherwise a template path gives this form's "Form" element and
  // none gives the header of a file collecting forms. The saves return 0 when the user
  // cancels or the write fails.
  static XmlDocument CreateDoc();
  XmlDocument GetAsDOM(const char* templatePath, int part);
  void GetAsXML(Gantry::CStr& text, const char* templatePath, int part);
  int SaveFormToXML(HWND owner, const char* xmlPath, const char* templatePath);
  // Appends this form to `collected`, made empty first when there is none.
  int AddMultiFormToXML(const char* templatePath, std::unique_ptr<Gantry::CStr>& collected);
  int SaveMultiFormsToXML(HWND owner, const char* xmlPath,
                          const std::unique_ptr<Gantry::CStr>& collected);

 protected:
  CDocInfo* GetDocInfo() const { return docInfo_.get(); }
  void GetBoxDimensions(const CShape* box, SIZE& capacity, SIZE& cell) const;
  // Maps page units onto the printer for one page: the inner rectangle fills the
  // printable area.
  void SetupPrintScaling(CRenderPrint& context, int landscape, QPrinter* dc);

 private:
  void FreeForm();
  // The pages and copies of a print job on a printer of its own; 1 when all printed.
  int PrintPages(HWND owner, tagPDA& job, bool inDocument);
  bool PrintPageCopies(HWND owner, tagPDA& job, unsigned page, unsigned copies);
  // The last page, null when there is none.
  CPage* GetObjectPage() const;
  CPage* GetPage(unsigned page) const;
  CShape* FindBox(unsigned boxId, unsigned instance, unsigned* page = nullptr) const;
  void FillBoxDetails(const CShape& box, unsigned page, CBoxDetails& details) const;
  SIZE GetStringSize(const char* text, int length, int style) const;
  static int CopyShapes(const CPage& from, unsigned first, unsigned count, CPage& to,
                        unsigned at);

  std::unique_ptr<CDocInfo> docInfo_;
  int currentFont_ = 0;
  std::int16_t currentSize_ = 12;
  int currentStyle_ = 4;
  unsigned foreColour_ = 0;
  unsigned backColour_ = 1;
};
