#include "app/Befehle.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <unordered_map>

#include "app/Klickbinder.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "app/Tastatur.h"

namespace zt {

namespace {

constexpr const char* kBinder = "Befehle";
constexpr const char* kKuerzel = "Befehlskuerzel";

constexpr Qt::KeyboardModifiers kModifikatoren =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// One rule of the keyboard map: a key and what it runs.
struct Regel {
  Taste taste;
  void (*slot)(TFenster&);
};

bool Passt(const Taste& t, const QKeyEvent& k) {
  return k.key() == t.taste && (t.jedeMod || (k.modifiers() & kModifikatoren) == t.mod);
}

bool Gilt(const TFenster& f, Wann wann, const QObject* empfaenger) {
  switch (wann) {
    case Wann::Immer:
      return true;
    case Wann::Hauptseite:
      return f.ui.Registerkarten->currentWidget() == f.ui.IdeenSeite;
    case Wann::LinksSuchseite:
      return f.ui.RegisterSuche->currentWidget() == f.ui.SeiteVolltextsuche;
    case Wann::LinksAndereSeite:
      return f.ui.RegisterSuche->currentWidget() != f.ui.SeiteVolltextsuche;
    case Wann::AufListe:
      return empfaenger == f.ui.Liste;
  }
  return false;
}

// Whether the map takes the key on some page: a control's own shortcut for it then gives way.
bool Belegt(const std::vector<Regel>& regeln, const QKeyEvent& k) {
  for (const Regel& r : regeln)
    if (!r.taste.weiter && Passt(r.taste, k)) return true;
  return false;
}

// The rules for one key pressed while `empfaenger` has it; true when the key is handled and the
// control must not see it.
bool Tastendruck(TFenster& f, const std::vector<Regel>& regeln, const QObject* empfaenger, const QKeyEvent& k) {
  // The editor is read-only while another application is active; a key means the user is back.
  EditorNurLesen(*f.ui.Feldinhalt, false);
  for (const Regel& r : regeln) {
    if (!Passt(r.taste, k) || !Gilt(f, r.taste.wann, empfaenger)) continue;
    if (r.taste.tun)
      r.taste.tun(f);
    else if (r.slot)
      r.slot(f);
    return !r.taste.weiter;
  }
  return false;
}

// A menu item's action: the form's, or one made for the row.
void AktionBinden(TFenster& f, const Befehl& b) {
  auto* a = f.findChild<QAction*>(b.aktion);
  if (!a) {
    a = new QAction(&f);
    a->setObjectName(b.aktion);
  }
  if (b.titel) a->setText(QString::fromUtf8(b.titel));
  if (auto* menue = b.menue ? f.findChild<QWidget*>(b.menue) : nullptr) menue->addAction(a);
  // The table alone decides what the item runs.
  QObject::disconnect(a, &QAction::triggered, &f, nullptr);
  if (b.slot) QObject::connect(a, &QAction::triggered, &f, [&f, s = b.slot] { s(f); });
}

void SymbolBinden(TFenster& f, const Befehl& b) {
  auto* s = f.findChild<QAbstractButton*>(b.symbol);
  if (!s) return;
  if (b.hinweis) s->setToolTip(QString::fromUtf8(b.hinweis));
  QObject::disconnect(s, &QAbstractButton::clicked, &f, nullptr);
  if (b.slot) QObject::connect(s, &QAbstractButton::clicked, &f, [&f, r = b.slot] { r(f); });
}

// Keys that also work while another window of the program has the focus, where the map does not
// look: shortcuts of the whole program, which the map overrides in the main window.
void KuerzelBinden(TFenster& f, const Befehl& b) {
  for (const Taste& t : b.tasten) {
    const QKeySequence folge(t.jedeMod ? QKeyCombination(static_cast<Qt::Key>(t.taste))
                                       : QKeyCombination(t.mod, static_cast<Qt::Key>(t.taste)));
    auto* k = new QShortcut(folge, &f);
    k->setObjectName(kKuerzel);
    k->setContext(Qt::ApplicationShortcut);
    if (t.tun)
      QObject::connect(k, &QShortcut::activated, &f, [&f, tun = t.tun] { tun(f); });
    else if (b.slot)
      QObject::connect(k, &QShortcut::activated, &f, [&f, s = b.slot] { s(f); });
  }
}

}  // namespace

const std::vector<Befehl>& Befehlstabelle() {
  using F = TFenster;
  static const std::vector<Befehl> tabelle = {
      {.aktion = "MenuSpeichern",
       .menue = "MenuDatei",
       .titel = "Speichern (F5)",
       .tasten = {Fn(Qt::Key_F5), Strg(Qt::Key_S)},
       .symbol = "IconSpeichernKlein",
       .hinweis = "Speichern (F5)",
       .slot = &Ruf<&F::IconAllesSpeichernClick>,
       .inJedemFenster = true},
      {.aktion = "MenuNeueNotiz",
       .menue = "MenuBearbeiten",
       .titel = "neue Notiz (F2)",
       .slot = &Ruf<&F::MenuNeueNotizClick>},
      {.aktion = "MenuNeueQuelle",
       .menue = "MenuBearbeiten",
       .titel = "neue Quelle (F3)",
       .tasten = {{.taste = Qt::Key_F3, .jedeMod = true, .tun = &NeueQuelleTaste}},
       .slot = &Ruf<&F::quellen, &Quellenteil::MenuNeueQuelleClick>},
      {.aktion = "MenuSchlagwort", .menue = "MenuBearbeiten", .titel = "Schlagwort (F6)"},
      {.aktion = "MenuQuerverweis", .menue = "MenuBearbeiten", .titel = "Querverweis (F9)"},
      {.aktion = "MenuDateiverweis", .menue = "MenuBearbeiten", .titel = "Dateiverweis"},
      {.aktion = "MenuFussnote",
       .menue = "MenuBearbeiten",
       .titel = "Fußnote",
       .slot = &Ruf<&F::quellen, &Quellenteil::IconPictureQuellenhinweisClick>},
      {.aktion = "MenuProgrammeinstellungen",
       .menue = "MenuBearbeiten",
       .titel = "Programmeinstellungen",
       .symbol = "ImageEinstellungen",
       .hinweis = "Einstellungen",
       .slot = &Ruf<&F::ImageEinstellungenClick>},
      {.aktion = "MenuVolltextsuche",
       .menue = "MenuAnsicht",
       .titel = "Volltextsuche",
       .tasten = {{.taste = Qt::Key_F4, .jedeMod = true, .wann = Wann::LinksAndereSeite}},
       .slot = &Ruf<&F::IconVolltextSucheKleinClick>},
      {.aktion = "MenuGliederung",
       .menue = "MenuAnsicht",
       .titel = "Gliederung",
       .tasten = {{.taste = Qt::Key_F4, .jedeMod = true, .wann = Wann::LinksSuchseite}},
       .slot = &Ruf<&F::IconGliederungKleinClick>},
      {.aktion = "MenuLiteraturanhang",
       .menue = "MenuAnsicht",
       .titel = "Literaturanhang",
       .symbol = "ImageQuelle",
       .hinweis = "Literaturanhang",
       .slot = &Ruf<&F::ImageQuelleClick>},
      {.aktion = "MenuHilfe",
       .menue = "HauptMenu",
       .titel = "Hilfe",
       .tasten = {Fn(Qt::Key_F1)},
       .symbol = "IconHandbuch",
       .hinweis = "Handbuch",
       .slot = &Ruf<&F::MenuHilfeClick>},
      // The list's popup menu (the editor's shows the same items).
      {.aktion = "MenuPopupKopieren",
       .menue = "PopupListe",
       .titel = "kopieren",
       .slot = &Ruf<&F::editor, &Editorbereich::MenuPopupKopierenClick>},
      {.aktion = "MenuPopupEinfuegen",
       .menue = "PopupListe",
       .titel = "einfügen",
       .slot = &Ruf<&F::editor, &Editorbereich::MenuPopupEinfuegenClick>},
      {.aktion = "MenueLock",
       .menue = "PopupListe",
       .titel = "Schreibschutz an/aus",
       .slot = &Ruf<&F::aktionen, &Datensatzaktionen::MenueLockClick>},
      // Commands of the icon row and the keys alone.
      {.tasten = {Fn(Qt::Key_F2), StrgUmschalt(Qt::Key_N, Wann::Hauptseite)},
       .symbol = "IconNeuKlein",
       .hinweis = "neue Notiz (F2/F3)",
       .slot = &Ruf<&F::aktionen, &Datensatzaktionen::NeueKarteClick>},
      {.tasten = {Fn(Qt::Key_F6), StrgUmschalt(Qt::Key_S, Wann::Hauptseite), Strg(Qt::Key_W, Wann::Hauptseite)},
       .symbol = "IconSchlagwortKlein",
       .hinweis = "Schlagwörter (F6)",
       .slot = &Ruf<&F::IconSchlagwortClick>},
      {.tasten = {Fn(Qt::Key_F9), StrgUmschalt(Qt::Key_Q, Wann::Hauptseite)},
       .symbol = "IconLinkKlein",
       .hinweis = "Querverweis (F9)",
       .slot = &Ruf<&F::verweise, &Verweisteil::VerweisErstellenClick>},
      {.symbol = "IconDateiVerweisKlein",
       .hinweis = "Dateiverweise",
       .slot = &Ruf<&F::verweise, &Verweisteil::DateiverweisClick>},
      {.tasten = {StrgUmschalt(Qt::Key_G, Wann::Hauptseite)}, .slot = &Ruf<&F::IconGliederungClick>},
      // Space marks the shown record; the list still moves its own cursor.
      {.tasten = {Fn(Qt::Key_F7), {.taste = Qt::Key_Space, .wann = Wann::AufListe, .weiter = true}},
       .slot = &Ruf<&F::aktionen, &Datensatzaktionen::OptionMarkierenClick>},
      {.tasten = {Fn(Qt::Key_F8)}, .slot = &Ruf<&F::aktionen, &Datensatzaktionen::IconPapierkorbLoeschenClick>},
      {.tasten = {{.taste = Qt::Key_Escape, .jedeMod = true, .tun = &EscTaste}}},
      {.tasten = {{.taste = Qt::Key_F, .mod = Qt::ControlModifier, .wann = Wann::Hauptseite, .tun = &SuchfeldTaste}}},
  };
  return tabelle;
}

void BefehleBinden(TFenster& f, const std::vector<Befehl>& tabelle) {
  delete f.findChild<QObject*>(kBinder, Qt::FindDirectChildrenOnly);
  for (QShortcut* k : f.findChildren<QShortcut*>(kKuerzel, Qt::FindDirectChildrenOnly)) delete k;
  std::vector<Regel> regeln;
  for (const Befehl& b : tabelle) {
    if (b.aktion) AktionBinden(f, b);
    if (b.symbol) SymbolBinden(f, b);
    if (b.inJedemFenster) KuerzelBinden(f, b);
    for (const Taste& t : b.tasten) regeln.push_back({t, b.slot});
  }
  auto* binder = new Klickbinder(&f, kBinder);
  binder->JedesEreignis([&f, regeln = std::move(regeln), zuletzt = static_cast<const QEvent*>(nullptr),
                         zuletztBei = QPointer<QWidget>(),
                         gedrueckt = std::unordered_map<int, QPointer<QWidget>>()](QObject* o, QEvent* e) mutable {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyRelease)
      return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != &f) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
      // A release belongs to the control its key was pressed in. A command that moved the focus
      // (the save gives it to the editor) must not hand the new control the release of its key:
      // the editor takes every release for typing and would mark the shown record changed.
      const auto it = gedrueckt.find(k->key());
      if (it == gedrueckt.end()) return false;
      const QPointer<QWidget> bei = it->second;
      gedrueckt.erase(it);
      return w != bei && !(bei && w->isAncestorOf(bei));
    }
    if (e->type() == QEvent::ShortcutOverride) {
      // The map wins over any shortcut of a control: the key then arrives as a key press.
      if (Belegt(regeln, *k)) e->accept();
      return false;
    }
    // A key the focused control passes on to its parent reaches the filter again: once is enough.
    if (k == zuletzt && zuletztBei && w != zuletztBei && w->isAncestorOf(zuletztBei)) return false;
    zuletzt = k;
    zuletztBei = w;
    gedrueckt[k->key()] = w;
    return Tastendruck(f, regeln, o, *k);
  });
}

}  // namespace zt
