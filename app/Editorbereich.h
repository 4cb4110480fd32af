// The editor area of the main page: the editor in use (`Feldinhalt` in Markdown mode, else
// `AnmerkungenMemo`), its text and focus, the formatting buttons above it, the font, undo, its
// keys, clicks and focus changes, its context menu and the marker pictures beside it. The
// handlers' bodies are in app/Editorbefehle.cpp; the editor's state and focus in app/TFenster.cpp,
// the marker pictures in app/Auffrischen.cpp.
#pragma once

#include <QObject>
#include <string>

class QWidget;
namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;
struct EditorStand;
struct Schrift;

class Editorbereich : public QObject {
  Q_OBJECT
 public:
  explicit Editorbereich(TFenster& f);

  // The editor in use and what it shows.
  QWidget* EditorWidget() const;
  EditorStand EditorStandLesen() const;
  // The text of the editor in use where it is kept (no copy of a large note), whole while it loads.
  const std::string& EditorText() const;
  // The pin, lock and star pictures for the shown text.
  void MarkierungsbilderZeigen(const std::string& text);
  // Applies the font the font dialog closed with.
  void FontDialogClose(const Schrift& schrift);

 public slots:
  void EditorFokussieren();
  void ButtonFettClick();
  void ButtonKursivClick();
  void ButtonSpiegelstrichClick();
  void ButtonUeberschriftClick();
  void ImageFontClick();
  void ImageUndoClick();
  void FeldinhaltKeyDown();
  void FeldInhaltKeyUp(int taste);
  void FeldinhaltDblClick();
  void FeldInhaltClick();
  void feldinhaltEnter();
  void feldinhaltExit();
  void PopupListePopup(bool aufFeldinhalt);
  void MenuPopupEinfuegenClick();
  void MenuPopupKopierenClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
