/*
 * Shows a failure in a small modal dialog that can unfold to give the technical details. The
 * constructor places the controls and notes their positions; exec() then applies the public fields
 * the caller has filled in, before the dialog appears. Ticking the support box moves the text box
 * into the button row, pushes the buttons below it and makes the dialog taller; clearing the tick
 * puts everything back from the noted positions. SupportMessage() feeds both the text box and the
 * clipboard.
 */
#include "filing/dialogs/frm_error.h"

#include "filing/dialogs/twips_layout.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr TwipsRect kClientArea = {0, 0, 6030, 1050};
constexpr TwipsRect kShortMessage = {120, 120, 5775, 195};
constexpr TwipsRect kButtonOk = {480, 480, 1095, 375};
constexpr TwipsRect kButtonCopy = {1800, 480, 1695, 375};
constexpr TwipsRect kCheckSupport = {3720, 540, 2055, 255};
// The top, 1200, lies below the client area's 1050 twips: this is only where the box rests while
// hidden, and ShowSupportMessage moves it up to the button row.
constexpr TwipsRect kSupportMessage = {120, 1200, 5775, 975};
// The text box keeps this much of its size for its border.
constexpr int kTextBoxBorderTwips = 60;
constexpr int kScrollBarTwips = 255;

const char* HeadlineOf(SHORT stage) {
  switch (stage) {
    case 0:
      return "A problem occurred while preparing your tax return for transmission";
    case 1:
      return "A problem occurred while transmitting your tax return";
    case 2:
      return "A problem occurred while receiving a response to your tax return";
    default:
      // For any other stage Activate leaves the label's text as it was.
      return nullptr;
  }
}

void MoveTop(QWidget* widget, int top) { widget->move(widget->x(), top); }

Qt::ScrollBarPolicy Policy(bool needed) {
  return needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

}  // namespace

FrmError::FrmError()
    : m_oShortMessage(new QLabel(this)),
      m_oBtnOK(new QPushButton(QStringLiteral("OK"), this)),
      m_oBtnCopy(new QPushButton(QStringLiteral("&Copy to Clipboard"), this)),
      m_oChkSupport(new QCheckBox(QStringLiteral("Show &Support Message"), this)),
      m_oSupportMessage(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("frmError"));
  setWindowTitle(QString::fromLatin1(kErrorDialogTitle));
  UseDialogFont(*this);
  setFixedSize(Pixels(kClientArea.width), Pixels(kClientArea.height));

  Place(m_oShortMessage, "m_oShortMessage", kShortMessage);
  Place(m_oBtnOK, "m_oBtnOK", kButtonOk);
  Place(m_oBtnCopy, "m_oBtnCopy", kButtonCopy);
  Place(m_oChkSupport, "m_oChkSupport", kCheckSupport);
  Place(m_oSupportMessage, "m_oSupportMessage", kSupportMessage);
  // Without wrapping, a long description stays on one line, which is why ChooseScrollBars has to
  // measure the width as well as the height.
  m_oSupportMessage->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_oSupportMessage->setReadOnly(true);
  m_oBtnOK->setDefault(true);

  // Must come after the Place calls and before anything moves, as both layouts are worked out from
  // these values. In twips the gap is 480 - (120 + 195) = 165.
  noted_.height = height();
  noted_.okTop = m_oBtnOK->y();
  noted_.checkTop = m_oChkSupport->y();
  noted_.supportTop = m_oSupportMessage->y();
  noted_.gap = m_oBtnOK->y() - (m_oShortMessage->y() + m_oShortMessage->height());
  m_oSupportMessage->hide();

  connect(m_oBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_oBtnCopy, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
  connect(m_oChkSupport, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked) {
      ShowSupportMessage();
    } else {
      HideSupportMessage();
    }
    update();
  });
}

int FrmError::exec() {
  Activate();
  return QDialog::exec();
}

void FrmError::Activate() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  // Passing windowFlags() keeps the dialog a window of its own; setParent with the parent alone
  // would turn it into a child drawn inside the owner. Changing the parent also hides a widget, so
  // this belongs before QDialog::exec shows it. A handle that gives no widget leaves the parent
  // unchanged.
  if (QWidget* owner = WidgetFromHandle(Parent)) setParent(owner->window(), windowFlags());
  if (const char* headline = HeadlineOf(ErrorStage)) {
    m_oShortMessage->setText(QString::fromLatin1(headline));
  }
  m_oShortMessage->repaint();
}

void FrmError::showEvent(QShowEvent* event) {
  noted_.top = geometry().top();
  QDialog::showEvent(event);
}

QString FrmError::SupportMessage() const {
  QString number = QString::number(ErrNumber);
  if (ErrNumber < 0) {
    // The cast to DWORD gives the bit pattern instead of a minus sign, the form in which COM
    // errors are usually listed: -2147467259 becomes "-2147467259 (80004005)".
    number += QStringLiteral(" (%1)").arg(static_cast<DWORD>(ErrNumber), 0, 16).toUpper();
  }
  return QStringLiteral("Error number: ") + number + QStringLiteral("\r\nSource: ") +
         QStringFromAnsi(ErrSource) + QStringLiteral("\r\n") + QStringFromAnsi(ErrDescription);
}

void FrmError::ShowSupportMessage() {
  QString shown = SupportMessage();
  // Only the displayed copy changes; CopyToClipboard calls SupportMessage() again and so keeps CR
  // LF.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m_oSupportMessage->setPlainText(shown);
  MoveTop(m_oSupportMessage, noted_.okTop);
  m_oSupportMessage->show();
  ChooseScrollBars();

  // In twips, the box goes to 480 and the dialog grows by 165 + 975 = 1140, to 2190. The buttons
  // go to 480 + 975 + 165 = 1620 and the check box to 1680, still 60 below them, so the margin
  // under the buttons stays at 195.
  const int grow = noted_.gap + m_oSupportMessage->height();
  const int okTop = m_oSupportMessage->y() + m_oSupportMessage->height() + noted_.gap;
  MoveTop(m_oBtnOK, okTop);
  MoveTop(m_oBtnCopy, okTop);
  MoveTop(m_oChkSupport, okTop + noted_.checkTop - noted_.okTop);
  setFixedSize(width(), noted_.height + grow);
  // Moving up by the growth keeps the bottom edge level with the noted position. A noted top of 50
  // with a growth of 76 pixels stops at 0 instead, and the bottom edge ends lower.
  MoveDialogTop(std::max(0, noted_.top - grow));
}

void FrmError::HideSupportMessage() {
  m_oSupportMessage->clear();
  MoveTop(m_oBtnOK, noted_.okTop);
  MoveTop(m_oBtnCopy, noted_.okTop);
  MoveTop(m_oChkSupport, noted_.checkTop);
  MoveTop(m_oSupportMessage, noted_.supportTop);
  m_oSupportMessage->hide();
  setFixedSize(width(), noted_.height);
  MoveDialogTop(noted_.top);
}

void FrmError::MoveDialogTop(int top) {
  QRect area = geometry();
  area.moveTop(top);
  setGeometry(area);
}

// A bar is shown only where the text does not fit; a horizontal bar takes room from
// the height, so it can make the vertical one needed too.
void FrmError::ChooseScrollBars() {
  const QFontMetrics metrics(m_oSupportMessage->font());
  const QSize text = metrics.boundingRect(QRect(), 0, m_oSupportMessage->toPlainText()).size();
  // In twips there is room for 5715 by 915, less 255 where a bar is shown. One pass is enough: if
  // the horizontal bar brings on the vertical one, the narrower width could only call for the
  // horizontal bar, which is already on.
  int roomWidth = m_oSupportMessage->width() - Pixels(kTextBoxBorderTwips);
  int roomHeight = m_oSupportMessage->height() - Pixels(kTextBoxBorderTwips);
  bool vertical = text.height() > roomHeight;
  if (vertical) roomWidth -= Pixels(kScrollBarTwips);
  const bool horizontal = text.width() > roomWidth;
  if (horizontal) {
    roomHeight -= Pixels(kScrollBarTwips);
    vertical = text.height() > roomHeight;
  }
  m_oSupportMessage->setVerticalScrollBarPolicy(Policy(vertical));
  m_oSupportMessage->setHorizontalScrollBarPolicy(Policy(horizontal));
}

void FrmError::CopyToClipboard() {
  QString text = QStringLiteral("Error reported by DOZ ") +
                 QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) +
                 QStringLiteral("\r\n\r\n") + m_oShortMessage->text();
  // The details are copied only while the user has them on display.
  if (m_oChkSupport->isChecked()) text += QStringLiteral("\r\n") + SupportMessage();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}
