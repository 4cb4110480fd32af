#include "app/Einpassen.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/Klickbinder.h"
#include "app/TFenster.h"

namespace zt {

namespace {

constexpr const char* kVoll = "zt_vollbeschriftung";
constexpr const char* kGezeigt = "zt_gezeigt";
// Captions of this many characters or fewer (B, I, #, x) are signs, never shortened.
constexpr int kZeichen = 2;
// Characters of the caption that measures what a control adds to its caption.
constexpr int kMessbreite = 60;

QString Beschriftung(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull() ? l->text() : QString();
  return {};
}

void BeschriftungSetzen(QWidget* w, const QString& text) {
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
  w->setProperty(kGezeigt, text);
}

// A caption set by the program since the last fitting replaces the remembered one.
QString Voll(QWidget* w) {
  const QString jetzt = Beschriftung(w);
  if (!w->property(kVoll).isValid() || w->property(kGezeigt).toString() != jetzt) {
    w->setProperty(kVoll, jetzt);
    w->setProperty(kGezeigt, jetzt);
  }
  return w->property(kVoll).toString();
}

bool Kuerzbar(QWidget* w) {
  return (qobject_cast<QToolButton*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w)) &&
         Voll(w).size() > kZeichen;
}

// The caption that gives way for a control of a row: its own, or that of the one captioned
// control of the panel it is (a switch picture with its caption); nullptr when there is none.
QWidget* Beschriftet(QWidget* w) {
  if (Kuerzbar(w)) return w;
  if (!w->layout() || qobject_cast<QAbstractButton*>(w)) return nullptr;
  QWidget* gefunden = nullptr;
  for (int i = 0; i < w->layout()->count(); ++i) {
    QWidget* k = w->layout()->itemAt(i)->widget();
    if (!k || k->isHidden() || !Kuerzbar(k)) continue;
    if (gefunden) return nullptr;
    gefunden = k;
  }
  return gefunden;
}

// Widths are measured on hidden stand-ins of the same kind, font and style, so that measuring
// never changes a control of the window (which would ask its page for another layout).
class Messer {
 public:
  int breite(const QWidget* w, const QString& text) {
    QWidget* m = nullptr;
    if (auto* t = qobject_cast<const QToolButton*>(w)) {
      werkzeug_.setToolButtonStyle(t->toolButtonStyle());
      werkzeug_.setText(text);
      m = &werkzeug_;
    } else if (auto* p = qobject_cast<const QPushButton*>(w)) {
      knopf_.setFlat(p->isFlat());
      knopf_.setText(text);
      m = &knopf_;
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
      label_.setMargin(l->margin());
      label_.setIndent(l->indent());
      label_.setContentsMargins(l->contentsMargins());
      label_.setText(text);
      m = &label_;
    }
    if (!m) return w->sizeHint().width();
    m->setFont(w->font());
    return m->sizeHint().width();
  }

 private:
  QToolButton werkzeug_;
  QPushButton knopf_;
  QLabel label_;
};

Messer& DerMesser() {
  static auto* messer = new Messer;  // kept to the end of the run; used by the window's thread only
  return *messer;
}

// What a control adds to its caption, measured with a caption wider than the least width the
// style gives a button with text: an empty button is measured as if it said "XXXX", and a short
// caption is widened to that least width, which the caption itself does not need.
int Rand(const QWidget* w) {
  const QString lang(kMessbreite, QLatin1Char('x'));
  return std::max(DerMesser().breite(w, lang) - w->fontMetrics().horizontalAdvance(lang), 0);
}

struct Teil {
  QWidget* w;  // the control whose caption gives way
  QString voll;
  int breite;  // of the row's control (w or its panel) with the whole caption
  int rand;    // what that control adds to the caption's width
  int panel;   // what w's panel adds to w (0 for a control of the row itself)
};

}  // namespace

QString Vollbeschriftung(const QWidget* w) {
  const QVariant v = w->property(kVoll);
  return v.isValid() && w->property(kGezeigt).toString() == Beschriftung(w) ? v.toString() : Beschriftung(w);
}

void ZeileEinpassen(QBoxLayout* zeile, int breite) {
  if (!zeile) return;
  const QMargins r = zeile->contentsMargins();
  int frei = breite - r.left() - r.right();
  const int abstand = std::max(zeile->spacing(), 0);
  std::vector<Teil> teile;
  int sichtbar = 0;
  for (int i = 0; i < zeile->count(); ++i) {
    QLayoutItem* item = zeile->itemAt(i);
    QWidget* w = item->widget();
    if (w && w->isHidden() && !w->sizePolicy().retainSizeWhenHidden()) continue;
    ++sichtbar;
    // What cannot be shortened keeps at least the width the layout would leave it.
    QWidget* b = w && !w->isHidden() ? Beschriftet(w) : nullptr;
    if (!b) {
      // A flat button with a sign ("x") shows no frame: it takes what its sign needs, not the
      // least width the style gives every button with text.
      if (auto* k = qobject_cast<QPushButton*>(w); k && !k->isHidden() && k->isFlat() && !k->text().isEmpty()) {
        const int noetig = std::max(k->fontMetrics().horizontalAdvance(k->text()) + Rand(k), k->sizeHint().height());
        k->setMinimumWidth(noetig);
        k->setMaximumWidth(noetig);
      }
      frei -= item->isEmpty() && w ? w->sizeHint().width() : item->minimumSize().width();
      continue;
    }
    const int panel = b == w ? 0 : std::max(w->sizeHint().width() - b->sizeHint().width(), 0);
    const QString voll = Voll(b);
    const int rand = Rand(b);
    const int ganz = std::min(DerMesser().breite(b, voll), b->fontMetrics().horizontalAdvance(voll) + rand);
    teile.push_back({b, voll, ganz + panel, rand + panel, panel});
  }
  frei -= abstand * std::max(sichtbar - 1, 0);
  // The widest captions give way first, down to an equal width for all that are shortened.
  std::vector<int> breiten;
  for (const Teil& t : teile) breiten.push_back(t.breite);
  std::sort(breiten.begin(), breiten.end());
  int grenze = breiten.empty() ? 0 : breiten.back();
  int rest = frei;
  for (std::size_t k = 0; k < breiten.size(); ++k) {
    const int offen = static_cast<int>(breiten.size() - k);
    if (breiten[k] * offen > rest) {
      grenze = rest / offen;
      break;
    }
    rest -= breiten[k];
  }
  // Where captions give way, a whole one takes no more than it needs: the room left goes to those.
  const bool eng = !breiten.empty() && grenze < breiten.back();
  for (const Teil& t : teile) {
    const QFontMetrics fm = t.w->fontMetrics();
    const int kleinst = t.rand + fm.horizontalAdvance(QStringLiteral("…"));
    if (t.breite <= grenze) {
      // A whole caption is not squeezed by the layout either: what has room gives way first.
      t.w->setMinimumWidth(t.breite - t.panel);
      BeschriftungSetzen(t.w, t.voll);
      t.w->setMaximumWidth(eng ? t.breite - t.panel : QWIDGETSIZE_MAX);
      t.w->setAccessibleName(QString());
    } else {
      // A screen reader still reads the whole caption.
      t.w->setAccessibleName(t.voll);
      const int b = std::max(grenze, kleinst);
      t.w->setMinimumWidth(std::min(kleinst, t.breite) - t.panel);
      BeschriftungSetzen(t.w, fm.elidedText(t.voll, Qt::ElideRight, b - t.rand));
      t.w->setMaximumWidth(b - t.panel);
    }
  }
}

void SeiteEinpassen(QWidget* seite, int breite) {
  QLayout* l = seite ? seite->layout() : nullptr;
  if (!l) return;
  const QMargins r = l->contentsMargins();
  for (int i = 0; i < l->count(); ++i)
    if (auto* zeile = qobject_cast<QBoxLayout*>(l->itemAt(i)->layout()))
      if (zeile->direction() == QBoxLayout::LeftToRight || zeile->direction() == QBoxLayout::RightToLeft)
        ZeileEinpassen(zeile, breite - r.left() - r.right());
}

void EinpassenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (Klickbinder::Gebunden(&f, "Einpasser")) return;  // connected already
  auto* b = new Klickbinder(&f, "Einpasser");
  for (QWidget* seite : std::initializer_list<QWidget*>{
           ui.SeiteVolltextsuche, ui.SeiteGliederung, ui.SeiteSchlagwort, ui.SeiteQuerverweis, ui.IdeenSeite,
           ui.StyleSeite, ui.OptionenSeite, ui.SeiteSchlagwort->Rasterflaeche(), ui.SeiteQuerverweis->Rasterflaeche()})
    b->Ereignis(seite, [seite](QEvent* e) {
      if (e->type() == QEvent::Resize)
        SeiteEinpassen(seite, static_cast<QResizeEvent*>(e)->size().width());
      else if (e->type() == QEvent::LayoutRequest)
        SeiteEinpassen(seite, seite->width());
      return false;
    });
}

}  // namespace zt
