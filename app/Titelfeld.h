// The title field above the editor: shows the shown record's title (shortened to the panel when
// it is long) and lets the user rename a note in place. While the field has the focus it keeps
// what the user types: a title the window shows meanwhile is kept and comes back when the field
// loses the focus, so a refresh never overwrites an edit and an edit never starts from a
// shortened title it did not see in full.
#pragma once

#include <QLineEdit>

namespace zt {

class Titelfeld : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // The field always shows plain text; the call is shared with the window's labels.
  void setTextFormat(Qt::TextFormat) {}
  // The title the window shows.
  void setText(const QString& text) {
    gezeigt_ = text;
    if (!hasFocus()) QLineEdit::setText(text);
  }
  // The full title, for the user to edit.
  void bearbeiten(const QString& voll) { QLineEdit::setText(voll); }

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    QLineEdit::setText(gezeigt_);
  }

 private:
  QString gezeigt_;
};

}  // namespace zt
