/*
 * Lays a rich text label over the editor's viewport for as long as the document is empty. The
 * wording is built from the document's name, while place, height and visibility are worked out
 * anew on each change of the text, so the hint goes with the first character and returns when the
 * last is deleted. The viewport's size is read only at those moments and when the name changes or
 * Update is called directly.
 */
#include "app/empty_text_hint.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextDocument>

#include "platform/editor.h"

namespace quirandelle {

EmptyTextHint::EmptyTextHint(Editor* editor, std::function<void()> open_help)
    : QLabel(editor->viewport()), editor_(editor) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QLabel { color: palette(mid); }"));
  // The field starts as a line break rather than empty, so this first empty name counts as a
  // change and fills the label.
  SetDocument({});
  connect(this, &QLabel::linkActivated, this, [open_help = std::move(open_help)] { open_help(); });
  connect(editor->document(), &QTextDocument::contentsChanged, this, &EmptyTextHint::Update);
  Update();
}

void EmptyTextHint::SetDocument(const QString& name) {
  if (name == document_) return;
  document_ = name;
  const QString lines = QCoreApplication::translate("quirandelle", 
      "<p>Each line is a bookmark: its title, then the field mark \u25A0 and the page, "
      "such as <tt>Chapter 1\u25A0" "12</tt>. TABs at the start of a line put it under the line above. "
      "<b>F1</b> types \u25A0; <b>Tab</b> goes from field to field.</p>");
  const QString help = QCoreApplication::translate("quirandelle", "<p><a href=\"help\">Open the help</a> for the rest.</p>");
  if (name.isEmpty()) {
    setText(QCoreApplication::translate("quirandelle", 
                "<p>No outline here yet.</p>"
                "<p>Open a DjVu document with <b>Open</b> (Ctrl+O), or drop one on this window.</p>") +
            lines +
            QCoreApplication::translate("quirandelle", 
                "<p><b>Outline \u203A Contents from Pages\u2026</b> reads the book's printed table of contents "
                "into lines like these.</p>") +
            help);
  } else {
    // The label renders HTML, so a name such as "a<b>.djvu" must be escaped to show as written.
    setText(QCoreApplication::translate("quirandelle", "<p>%1 has no outline yet.</p>"
                                                      "<p><b>Outline \u203A Contents from Pages\u2026</b> reads the "
                                                      "book's printed table of contents into bookmarks; or type them "
                                                      "here, one a line.</p>")
                .arg(name.toHtmlEscaped()) +
            lines + help);
  }
  Update();
}

void EmptyTextHint::Update() {
  const bool empty = editor_->document()->isEmpty();
  if (empty) {
    // Along the top of the text, clear of its margins.
    const QRect area = editor_->viewport()->rect().adjusted(8, 6, -8, 0);
    // At least 200 wide, whatever the viewport: 500 gives 484 at x = 8, while 150 gives 200 and is
    // cut off at the edge. The height follows from wrapping at that same width.
    setGeometry(area.x(), area.y(), std::max(area.width(), 200), heightForWidth(std::max(area.width(), 200)));
  }
  setVisible(empty);
}

void EmptyTextHint::mousePressEvent(QMouseEvent* event) {
  // A click beside the link is a click into the text.
  QLabel::mousePressEvent(event);
  // The label takes no focus itself, so it has to be handed to the editor for typing to start.
  editor_->setFocus(Qt::MouseFocusReason);
}

}  // namespace quirandelle
