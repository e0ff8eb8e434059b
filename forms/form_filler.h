#pragma once
// CFormFiller, a loaded form shown in a window of its own ("FormFillerView"), where a
// user fills its boxes. The window maps page units (tenths of a millimetre) to pixels
// at a zoom, scrolls over the page's canvas with its own scroll bars or with controls
// a host attaches, shows one page at a time and pans with the middle button. A host
// derives from it and supplies box texts, vetoes changes and hears of events through
// its virtual operations; every message of the window passes through WindowProc.

#include "forms/box_text.h"
#include "forms/form_invisible.h"
#include "platform/win/window.h"

#include <vector>

class QPainter;
class XmlDocument;
struct WINDOWPOS;

class CFormFiller : public CFormInvisible, private WindowMessageTarget, private CPagesUser {
 public:
  using CBoxText = ::CBoxText;

  // Which window serves one scroll bar: the form window with SB_HORZ or SB_VERT, or a
  // scroll-bar control with SB_CTL.
  struct ScrollBar {
    HWND window;
    int bar;
  };

  CFormFiller();

  // Non-zero on success.
  int Create(DWORD style, DWORD exStyle, int x, int y, int cx, int cy, HWND parent, UINT id,
             const char* windowName);
  int DisplayForm(HWND parent, const RECT* rect);
  // Destroys the window, then frees the form.
  void CloseView();

  HWND GetFormWnd() const { return formWindow_; }
  HWND GetEditWnd() const { return editWindow_; }
  int IsEditing() const { return editWindow_ != nullptr; }
  int IsModified() const { return modified_; }
  unsigned GetZoom() const { return zoom_; }
  unsigned GetProperCurrentPage() const { return properCurrentPage_; }
  COLORREF GetBackgroundColour() const { return backgroundColour_; }
  void SetBackgroundColour(COLORREF colour);
  // The displayed size (swapped for a turned page) when non-zero, else the form's.
  SIZE GetPageSize(int displayed) const;
  using CFormInvisible::GetPageSize;

  // With a control the bar is that scroll-bar control and the window's own bar of that
  // direction is hidden; with null the window's own bar serves again.
  void SetScrollBar(int bar, HWND control);
  HWND GetScrollBar(int bar) const;
  int GetScrollPos(int bar) const;
  int SetScrollPos(int bar, int pos, BOOL redraw);
  // The wheel's lines per notch; -1 scrolls a page.
  static int GetScrollLines(int reread);

  // Page units to client pixels and back, truncating, at the current zoom and scroll.
  void PageToClient(POINT* points, int count);
  void PageToClient(RECT& rect);
  void ClientToPage(POINT* points, int count);
  void ClientToPage(RECT& rect);

  int NextPage();
  int PrevPage();
  void CheckPageOrientation();
  void InvalidatePage();

  void SetZoom(unsigned zoom);
  void ZoomIn(unsigned step);
  void ZoomOut(unsigned step);
  void ZoomInTo(const RECT* rect, int centre);
  void ZoomToFitPage(int widthOnly, int pageOnly);
  void ZoomToFitPage(int widthOnly);
  void FitFormToWindow(int whole);
  void FitFormToWindow(int whole, int pageOnly);

  void HandleScrollMessage(int bar, unsigned code, long lParam);
  void SetDefaultLogoPath(const char* path);
  void StopPanning();

  // Ends an open edit, offering its text to the host when `keep`; 0 when the host
  // refuses it (the editor then stays open).
  int StopEditing(int keep);

  // Forms-data XML (form_filler_xml.cpp). Saving ends an open edit first and returns 0
  // when the host refuses its text. Loading fills the form through TextChanged and
  // returns 1; every failure is a CFFFileException.
  int SaveFormToXML(HWND owner, const char* xmlPath, const char* templatePath);
  int LoadFormFromXML(HWND owner, const char* xmlPath, const char* formsFolder);
  void SetFromDOM(const XmlDocument& document, const char* formsFolder);

  // What lies under a point of the client area.
  enum BoxTypeInfo { EditableBox = 1, ReadOnlyBox = 2, NoBox = 3 };

  // Box focus. A cursor is (page + 1) << 16 | shape index; shape 0xFFFF is a page
  // without a focus box.
  void SetFocus(unsigned long cursor);
  void SetFocus(int id, int instance);
  void GiveFocusToBestBox();
  void ShiftInToView();
  // Each non-zero on success.
  int GetCurrentBoxDetails(int& id, int& instance);
  int GetLastEditableBox(int& id, int& instance);
  int GetCurrentBoxDetails(CFormInvisible::CBoxDetails& details);
  int GetBoxInstanceAndIDFromPoint(const POINT& point, int& id, int& instance);
  BoxTypeInfo GetBoxTypeInfoFromPoint(POINT& point);
  // The box's client rectangle on the current page; 0 when it is not there.
  int GetRectFromBox(RECT& rect, int id, int instance);
  void Private_SetBoxID(unsigned long cursor, int id);
  void SetBoxFont(const char* face, int size, bool bold, bool italic);
  void InvalidateBox(int id, int instance);
  void InvalidatePageBoxes();

  // Virtual operations of the form, overridden.
  ~CFormFiller() override;
  int PrintForm(HWND owner, tagPDA* printDialog, bool inDocument) override;
  int RemovePage(unsigned index) override;
  void OnFormLoaded() override;
  void OnNewPage(unsigned page, unsigned count) override;
  void OnSetPage() override;
  unsigned GetCurrentPage() const override;
  // 0 for the page already shown and for a page the form does not have.
  int SetCurrentPage(unsigned page) override;
  void OnReadOnlyStatusChanged(int readOnly) override;

  // The window's own virtual operations, in this order.
  virtual void PreRegisterClass(WNDCLASSEXA& windowClass);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual COLORREF GetBackGroundColor();
  virtual int GetBackgroundSize();
  virtual void OnSetZoom();
  virtual int OnKeyDown(unsigned key, LPARAM lParam);
  virtual int OnCharDown(unsigned character);
  virtual int OnPreFocusChange(int id, int instance);
  virtual void OnFocusChange(int id, int instance);
  virtual void OnRButtonDown(unsigned flags, POINT& point);
  virtual void OnLButtonDblClk(unsigned flags, POINT& point);
  virtual void OnLButtonDown(unsigned flags, POINT& point);
  virtual void OnContextMenu(POINT& point);
  virtual void OnMouseMove(unsigned flags, POINT point);
  virtual int OnWindowPosChanging(WINDOWPOS* position);
  virtual void RequestForText(int id, int instance, CBoxText& text);
  virtual int TextChanged(int id, int instance, CBoxText& text);
  virtual int OnViewCreate();
  virtual void ViewClosing(int closing);
  virtual LRESULT OnRegisteredMouseWheel(WPARAM delta, LPARAM lParam);
  virtual int OnMouseWheel(unsigned keys, short delta, POINT point);
  virtual int OnDataZoom(short delta, POINT point);
  virtual int OnZoom(short delta, POINT point);
  virtual int OnScroll(short delta, POINT point);

 protected:
  // Paints the part of the client area within `clip` (client pixels).
  void Draw(QPainter& painter, const RECT* clip);
  // The form's colours, the background and the pictures' colours, made once per form.
  const std::vector<COLORREF>& GetWindowsPalette();
  // Fetches the box's text from the host into its cached value.
  void PrepareBoxText(CShape* box);
  void UnHighLightBoxes();
  void HighLightBoxes(POINT& point);
  // The box under a point in client pixels; the shape of a type under a point in page
  // units. Null for none.
  CShape* BoxFromPoint(POINT point);
  CShape* ShapeFromPoint(POINT point, ShapeType type);
  // Offers a new text for the focus box to the host; 0 when refused.
  int SetBoxText(CBoxText& text);
  // A typed character (a byte), or kDeleteKey for the Delete key.
  void HandleCharDown(unsigned character);
  // The Delete key's own code is that of ".": this one is no character's.
  static constexpr unsigned kDeleteKey = 0x100;
  void InvalidateShape(const CShape* shape);

 private:
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void ReleasePages() override;

  // Geometry: page units per pixel across and down, and the current page's offsets.
  double ScaleX() const;
  double ScaleY() const;
  POINT CanvasOffset() const;

  void ShowScrollBars(bool show);
  void RecalcScrollBars();
  void RecalcScrollBarsOnce();
  void RecalcScrollRange(ScrollBar* bar, int page, int max, int pos);
  void RecalcPOV(int which);
  void PaintWindow();

  // Box editing and the highlight; the window's part of them.
  // A box has the focus when the form can be changed and the focus lies on a shape
  // of the page shown.
  bool HasFocusBox() const;
  // A box the user can fill: a fill-in box that is not read-only.
  static bool IsEditableBox(const CShape& shape);
  // Tick boxes are toggled, never edited.
  static bool IsTickBox(const CShape& box);
  // The focus box, null when none.
  CShape* GetFocus();
  void FocusToNextBox(int forward);
  // Ctrl+arrow: the nearest editable box in the arrow's direction takes the focus.
  void FocusToNearestBox(unsigned key);
  int StartEditing(int empty, POINT* point);
  void ToggleValue();
  void InvalidateFocusShape();
  void UpdateHighlight();
  void CheckHighlight();

  // Panning.
  void StartPanning();
  void OnPanStep(int dx, int dy);
  int DoScrollPan(int bar, int delta);
  bool IsPanning() const { return panWindow_ != nullptr; }

  static LRESULT ControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND formWindow_ = nullptr;
  int bottomScrollPosition_ = 0;
  CPage* currentPageObject_ = nullptr;
  unsigned currentPage_ = ~0u;
  SIZE displayedPageSize_{};
  unsigned properCurrentPage_ = 0;
  CShape* highlightedShape_ = nullptr;
  unsigned unitsPerInch_ = 254;
  unsigned zoom_ = 100;
  COLORREF backgroundColour_ = 0;
  int modified_ = 0;
  unsigned focusPage_ = ~0u;
  unsigned focusShape_ = ~0u;
  POINT pointOfView_{};
  ScrollBar scrollBars_[2]{};
  HWND editWindow_ = nullptr;
  std::vector<COLORREF> palette_;
  RECT editRect_{};
  int highlightTimerArmed_ = 0;
  HWND panWindow_ = nullptr;
  // A resize met while the scroll bars are being worked out (showing or hiding one
  // changes the client area) has them worked out again from the new size.
  bool recalculating_ = false;
  bool recalculateAgain_ = false;
};
