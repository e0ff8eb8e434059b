/*
 * Keeps the scroll values in the window's record and uses Qt scroll bars, the faces, only to show
 * them. SetScrollInfo corrects the values in the record, shows or hides the bar by its style bit,
 * and copies the values to the face, which is connected on first use. A user's action goes the
 * other way: it is sent as a scroll message, and afterwards the face is set from the record again.
 * A window that ignores the message therefore sees its thumb go back.
 */
#include "platform/win/scroll_bar.h"

#include "platform/win/messages.h"
#include "platform/win/window_table.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Indexed by SB_HORZ (0) and SB_VERT (1), so the order matters.
constexpr DWORD kStyleOf[2] = {WS_HSCROLL, WS_VSCROLL};

int Extent(const QWidget& widget) {
  return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget);
}

ScrollBarValues* ValuesOf(HWND window, int bar) {
  WindowRecord* record = FindWindowRecord(window);
  // The bar is an index into the record's values, so SB_BOTH (3) is refused here.
  if (record == nullptr || bar < SB_HORZ || bar > SB_CTL) return nullptr;
  return &record->scrollBars[bar];
}

// Shows the values on a Qt scroll bar, whose maximum is the last position.
void ShowValues(QScrollBar& face, const ScrollBarValues& values) {
  // Setting the slider position from code can itself raise actionTriggered, which would send the
  // window another scroll message.
  const QSignalBlocker quiet(face);
  // With a range of 0 to 99 and a page of 10 the last position is 99 - 9 = 90, where the page
  // covers 90 to 99. A page of 0 leaves the last position at 99.
  const int last = values.max - std::max(static_cast<int>(values.page) - 1, 0);
  face.setRange(values.min, std::max(values.min, last));
  face.setPageStep(static_cast<int>(values.page));
  face.setSliderPosition(values.pos);
  face.setValue(values.pos);
}

WORD CodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_THUMBTRACK;
  }
}

// Turns the user's actions on `face`, which shows bar `bar` of `owner`, into scroll
// messages to `target`; the face then shows what the window made of them.
void Connect(QScrollBar& face, HWND owner, int bar, HWND target, LPARAM control) {
  const UINT message = face.orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
  auto send = [=, &face](WORD code, int position) {
    // The message carries only 16 bits of the position: 70000 arrives as 4464. The full number is
    // stored before sending, so that a handler can ask for it with SIF_TRACKPOS.
    if (ScrollBarValues* values = ValuesOf(owner, bar)) values->trackPos = position;
    SendMessageA(target, message, MAKEWPARAM(code, static_cast<WORD>(position)), control);
    // A drag sends many track messages, and its end is told only once, after the SB_THUMBPOSITION
    // of the release.
    if (code != SB_THUMBTRACK) SendMessageA(target, message, SB_ENDSCROLL, control);
    // Looked up afresh, since the handlers may have changed the values or destroyed the window.
    if (const ScrollBarValues* values = ValuesOf(owner, bar)) ShowValues(face, *values);
  };
  QObject::connect(&face, &QAbstractSlider::actionTriggered, &face, [=, &face](int action) {
    if (action == QAbstractSlider::SliderNoAction) return;
    // At this signal Qt has moved the slider position but not yet the value, so the position set
    // by ShowValues is the one that Qt goes on to adopt.
    send(CodeOfAction(action), face.sliderPosition());
  });
  QObject::connect(&face, &QAbstractSlider::sliderReleased, &face,
                   [=, &face] { send(SB_THUMBPOSITION, face.sliderPosition()); });
}

// The Qt scroll bars of a widget window's own bars, laid out along its right and
// bottom edges whenever it is resized.
class OwnScrollBars final : public QObject {
 public:
  // This object and both faces are children of the widget and are deleted with it.
  OwnScrollBars(QWidget& widget, HWND window)
      : QObject(&widget),
        widget_(widget),
        faces_{new QScrollBar(Qt::Horizontal, &widget), new QScrollBar(Qt::Vertical, &widget)} {
    for (int bar : {SB_HORZ, SB_VERT}) {
      faces_[bar]->hide();
      Connect(*faces_[bar], window, bar, window, 0);
    }
    widget.installEventFilter(this);
  }

  void Show(const WindowRecord& record) {
    for (int bar : {SB_HORZ, SB_VERT}) {
      ShowValues(*faces_[bar], record.scrollBars[bar]);
      faces_[bar]->setVisible((record.style & kStyleOf[bar]) != 0);
    }
    // Done after both bars are shown or hidden, because the length of each depends on whether the
    // other is there.
    Layout();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::Resize) Layout();
    // The resize is only observed; the widget still handles it.
    return false;
  }

 private:
  void Layout() {
    const int extent = Extent(widget_);
    // isVisibleTo also counts a bar whose window is not on screen yet, so the layout is right
    // before the first show.
    const int right = faces_[SB_VERT]->isVisibleTo(&widget_) ? extent : 0;
    const int bottom = faces_[SB_HORZ]->isVisibleTo(&widget_) ? extent : 0;
    // In a widget of 200 by 100 with both bars 16 thick, the horizontal one is 184 wide at y 84
    // and the vertical one 84 high at x 184; the corner stays free.
    faces_[SB_HORZ]->setGeometry(0, widget_.height() - extent, widget_.width() - right, extent);
    faces_[SB_VERT]->setGeometry(widget_.width() - extent, 0, extent, widget_.height() - bottom);
  }

  QWidget& widget_;
  QScrollBar* faces_[2];
};

// Shows the record's own bars, or a control's values on its Qt scroll bar.
void ShowFaces(WindowRecord& record, int bar) {
  if (!record.widget) return;
  if (bar == SB_CTL) {
    auto* face = qobject_cast<QScrollBar*>(record.widget.data());
    if (face == nullptr) return;
    // Connected once only: a second connection would send each scroll message twice.
    if (!record.scrollBarFaces) {
      record.scrollBarFaces = face;
      Connect(*face, record.handle, SB_CTL, record.parent, reinterpret_cast<LPARAM>(record.handle));
    }
    ShowValues(*face, record.scrollBars[SB_CTL]);
    return;
  }
  if (!record.scrollBarFaces) record.scrollBarFaces = new OwnScrollBars(*record.widget, record.handle);
  static_cast<OwnScrollBars*>(record.scrollBarFaces.data())->Show(record);
}

// Sets or clears the style bits of own bars; a change of the client area is told to the
// window by WM_SIZE, as it would be by the window system.
void SetOwnBarsShown(HWND window, DWORD bits, bool show) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return;
  const DWORD before = record->style;
  record->style = show ? before | bits : before & ~bits;
  // Without a change there is no WM_SIZE, so a handler that sets its scroll values again does not
  // start an endless round once the bars have settled.
  if (record->style == before) return;
  ShowFaces(*record, SB_HORZ);
  const QRect client = ClientRectOf(*record);
  SendMessageA(window, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}

}  // namespace

// Worked out from the style bits, not from the faces. A widget 200 wide with a vertical bar of 16
// has a client width of 184, and one narrower than the bar has 0. Without a widget the whole
// rectangle counts.
QRect ClientRectOf(const WindowRecord& record) {
  if (!record.widget) {
    return QRect(0, 0, record.rect.right - record.rect.left, record.rect.bottom - record.rect.top);
  }
  const int extent = Extent(*record.widget);
  const int width = record.widget->width() - ((record.style & WS_VSCROLL) ? extent : 0);
  const int height = record.widget->height() - ((record.style & WS_HSCROLL) ? extent : 0);
  return QRect(0, 0, std::max(width, 0), std::max(height, 0));
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  const ScrollBarValues* values = ValuesOf(window, bar);
  if (values == nullptr || info == nullptr) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = values->min;
    info->nMax = values->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = values->page;
  if (info->fMask & SIF_POS) info->nPos = values->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = values->trackPos;
  return TRUE;
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
  ScrollBarValues* values = ValuesOf(window, bar);
  if (values == nullptr || info == nullptr) return 0;
  if (info->fMask & SIF_RANGE) {
    values->min = info->nMin;
    values->max = std::max(info->nMax, info->nMin);
  }
  if (info->fMask & SIF_PAGE) values->page = info->nPage;
  if (info->fMask & SIF_POS) values->pos = info->nPos;
  // Counted in long long because the size of a full int range does not fit an int. For 0 to 99 a
  // page of 150 is cut to 100, which leaves 0 as the only position.
  const long long size = static_cast<long long>(values->max) - values->min + 1;
  values->page = static_cast<UINT>(std::min<long long>(values->page, size));
  const int last = values->max - std::max(static_cast<int>(values->page) - 1, 0);
  values->pos = std::clamp(values->pos, values->min, std::max(values->min, last));
  // Copied now, because the WM_SIZE sent below may lead the window to change its values or to be
  // destroyed.
  const int position = values->pos;

  if (bar == SB_CTL) {
    if (WindowRecord* record = FindWindowRecord(window)) ShowFaces(*record, SB_CTL);
    return position;
  }
  const bool canScroll =
      values->max > values->min && static_cast<long long>(values->page) <= values->max - values->min;
  if (canScroll || !(info->fMask & SIF_DISABLENOSCROLL)) {
    SetOwnBarsShown(window, kStyleOf[bar], canScroll);
  }
  if (WindowRecord* record = FindWindowRecord(window)) ShowFaces(*record, bar);
  return position;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!IsWindow(window)) return FALSE;
  switch (bar) {
    case SB_CTL:
      ShowWindow(window, show ? SW_SHOW : SW_HIDE);
      return TRUE;
    case SB_HORZ:
    case SB_VERT:
      SetOwnBarsShown(window, kStyleOf[bar], show != FALSE);
      return TRUE;
    case SB_BOTH:
      // Both bits change in one call, so the window gets one WM_SIZE and not two.
      SetOwnBarsShown(window, WS_HSCROLL | WS_VSCROLL, show != FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}
