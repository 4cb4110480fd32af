#include "app/Darstellung.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"

namespace zt {

namespace {

// Markers are looked for in the first characters of the whole text only.
constexpr int kMarkerBereich = 10000;
// Links and citation marks are read at most this far.
constexpr int kLinkLaenge = 150;
// A "*" this close to the range's end starts no further emphasis.
constexpr int kEmphaseRand = 10;

struct Absatzmass {
  double links, rechts, vorher, nachher;
};
constexpr Absatzmass kNormal{0, 10, 5, 5};
constexpr Absatzmass kUeberschrift{0, 10, 25, 5};
constexpr Absatzmass kListe{10, 10, 0, 0};
constexpr Absatzmass kNummeriert{15, 10, 0, 0};
constexpr double kTabstopp = 100;

// The `nadel` first found in `bereich` from `ab` on, in any letter case, or −1.
int Finden(QStringView bereich, QStringView nadel, int ab) {
  if (nadel.isEmpty() || ab < 0 || ab >= bereich.size()) return -1;
  return static_cast<int>(bereich.indexOf(nadel, ab, Qt::CaseInsensitive));
}

// Characters von to bis − 1 of the document as toPlainText gives them (the marks of paragraphs,
// lines and frames as line feeds, a no-break space as a blank), read without the rest of a text
// that may be hundreds of megabytes long.
QString Ausschnitt(QTextDocument& doc, int von, int bis) {
  if (bis <= von) return {};
  QTextCursor c(&doc);
  c.setPosition(von);
  c.setPosition(bis, QTextCursor::KeepAnchor);
  QString t = c.selectedText();
  WieKlartext(t);
  return t;
}

// Positions are the document's; the text read is the range rendered, the links that begin in it
// (from the text's start when the keywords are marked, as they are looked for from there) and
// the first characters, where the markers are looked for.
class Formatierer {
 public:
  Formatierer(QTextDocument& doc, const Darstellungsvorgaben& v)
      : doc_(doc), v_(v), laenge_(std::max(doc.characterCount() - 1, 0)), cursor_(&doc) {}

  void ausfuehren(int a, int n, bool mitSchlagwoertern) {
    // A new default font lays out the whole document again: only when it changes.
    const QFont schrift(v_.schriftart, v_.schriftgroesse);
    if (doc_.defaultFont() != schrift) doc_.setDefaultFont(schrift);
    if (laenge_ < n) n = laenge_;
    a = std::clamp(a, 0, laenge_);
    const int ende = std::min(a + std::max(n, 0), laenge_);
    basis_ = mitSchlagwoertern ? 0 : a;
    text_ = Ausschnitt(doc_, basis_, std::min(ende + kLinkLaenge, laenge_));
    anfang_ = Ausschnitt(doc_, 0, std::min(kMarkerBereich, laenge_));
    cursor_.beginEditBlock();

    const QString anfang = mitte(a, 3);
    const bool markiert = anfang.startsWith(u"- ") || anfang.startsWith(u"# ") || anfang.mid(1, 2) == u". ";
    if (a == 0 || !markiert) absaetzeSetzen(a, ende, kNormal);

    QTextCharFormat normal;
    normal.setFontPointSize(v_.schriftgroesse);
    normal.setForeground(v_.farbe);
    normal.setBackground(v_.hintergrund);
    normal.setFontWeight(QFont::Normal);
    normal.setFontItalic(false);
    normal.setFontUnderline(false);
    zeichen(a, ende - a, normal);

    emphase(a, ende, a + n);
    absatzmarken(a, ende);
    links(a, ende);
    marker();
    woerter(a, ende, 1, Suchwoerter());
    if (mitSchlagwoertern) woerter(0, std::min(std::max(n, 0), laenge_), 2, Schlagwortliste());
    cursor_.endEditBlock();
  }

 private:
  // The first `nadel` from position `ab` on that ends before position `bis`, or −1.
  int finden(QStringView nadel, int ab, int bis) const {
    const int p = Finden(QStringView(text_).left(bis - basis_), nadel, ab - basis_);
    return p < 0 ? -1 : p + basis_;
  }
  QChar zeichenAn(int p) const { return text_[p - basis_]; }
  QString mitte(int p, int n) const { return text_.mid(p - basis_, n); }

  void zeichen(int start, int laenge, const QTextCharFormat& f) {
    start = std::clamp(start, 0, laenge_);
    const int bis = std::min(start + laenge, laenge_);
    if (bis <= start) return;
    cursor_.setPosition(start);
    cursor_.setPosition(bis, QTextCursor::KeepAnchor);
    cursor_.mergeCharFormat(f);
  }

  void absatz(const QTextBlock& b, const Absatzmass& m) {
    QTextBlockFormat f;
    f.setTextIndent(0);
    f.setLeftMargin(m.links);
    f.setRightMargin(m.rechts);
    f.setTopMargin(m.vorher);
    f.setBottomMargin(m.nachher);
    f.setTabPositions({QTextOption::Tab(kTabstopp, QTextOption::LeftTab)});
    QTextCursor c(b);
    c.mergeBlockFormat(f);
  }

  void absaetzeSetzen(int von, int bis, const Absatzmass& m) {
    for (QTextBlock b = doc_.findBlock(von); b.isValid() && b.position() <= bis; b = b.next()) absatz(b, m);
  }

  void emphase(int a, int ende, int grenze) {
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    QTextCharFormat kursiv;
    kursiv.setFontItalic(true);
    int p = finden(u"*", a, ende);
    while (p >= 0) {
      if (p + 1 < ende && zeichenAn(p + 1) == u'*') {
        const int q = finden(u"**", p + 1, ende);
        if (q >= 0) {
          zeichen(p + 2, q - p - 2, fett);  // "***" and "****" give no span
          p = q + 3;
        } else {
          p = -100;
        }
      } else {
        const int q = finden(u"*", p + 1, ende);
        if (q >= 0) {
          zeichen(p + 1, q - p - 1, kursiv);
          p = q + 1;
        } else {
          p = -100;
        }
      }
      p = (p > 0 && p < grenze - kEmphaseRand) ? finden(u"*", p, ende) : -1;
    }
  }

  void absatzmarken(int a, int ende) {
    QTextCharFormat ueberschrift;
    ueberschrift.setFontPointSize(v_.schriftgroesse + 2);
    ueberschrift.setForeground(v_.farbe);
    ueberschrift.setFontWeight(QFont::Bold);
    ueberschrift.setFontUnderline(false);
    ueberschrift.setFontStrikeOut(false);
    for (int p = finden(u"# ", a, ende); p >= 0; p = finden(u"# ", p + 1, ende)) {
      QTextBlock b = doc_.findBlock(p);
      if (!b.text().startsWith(u"# ")) continue;
      absatz(b, kUeberschrift);
      zeichen(b.position(), b.length() - 1, ueberschrift);
    }
    for (int p = finden(u"- ", a, ende); p >= 0; p = finden(u"- ", p + 1, ende)) {
      QTextBlock b = doc_.findBlock(p);
      if (b.text().startsWith(u"- ")) absatz(b, kListe);
    }
    for (int p = finden(u". ", a, ende); p >= 0; p = finden(u". ", p + 1, ende)) {
      QTextBlock b = doc_.findBlock(p);
      if (b.text().mid(1, 2) == u". ") absatz(b, kNummeriert);
    }
  }

  void links(int a, int ende) {
    QTextCharFormat link;
    link.setForeground(Linkfarbe(v_.dunkel));
    link.setFontUnderline(true);
    for (const char* marke : {"http", "file://", "ref://", "note://"}) {
      const QString m = QString::fromLatin1(marke);
      for (int p = finden(m, a, ende); p >= 0; p = finden(m, p + 1, ende)) {
        QString s = mitte(p, kLinkLaenge);
        s = s.left(s.indexOf(u'\n'));
        s = s.left(s.indexOf(u' '));
        zeichen(p, static_cast<int>(s.size()), link);
      }
    }
    for (int p = finden(u"[=", a, ende); p >= 0; p = finden(u"[=", p + 1, ende)) {
      QString s = mitte(p, kLinkLaenge);
      s = s.left(s.indexOf(u']'));
      zeichen(p, static_cast<int>(s.size()) + 1, link);
    }
  }

  void marker() {
    QTextCharFormat rot;
    rot.setForeground(QColor(0xFF, 0x00, 0x00));
    rot.setFontUnderline(true);
    rot.setFontWeight(QFont::Normal);
    rot.setFontItalic(false);
    for (const char* m : {"#pin", "#lock", "#tag", "#hide"}) {
      const QString marke = QString::fromLatin1(m);
      const int p = Finden(anfang_, marke, 0);
      if (p >= 0) zeichen(p + 1, static_cast<int>(marke.size()) - 1, rot);
    }
  }

  QStringList Suchwoerter() const { return v_.suchtext.split(u' ', Qt::SkipEmptyParts); }
  QStringList Schlagwortliste() const {
    QStringList l;
    for (const auto& w : v_.schlagwoerter)
      if (!w.empty()) l << Q(w);
    return l;
  }

  // The words from position `ab` up to `bis`.
  void woerter(int ab, int bis, int schritt, const QStringList& liste) {
    QTextCharFormat gelb;
    gelb.setBackground(Hervorhebungsfarbe(v_.dunkel));
    for (const QString& w : liste)
      for (int p = finden(w, ab, bis); p >= 0; p = finden(w, p + schritt, bis))
        zeichen(p, static_cast<int>(w.size()), gelb);
  }

  QTextDocument& doc_;
  const Darstellungsvorgaben& v_;
  const int laenge_;
  int basis_ = 0;  // the position of text_ in the document
  QString text_;
  QString anfang_;
  QTextCursor cursor_;
};

}  // namespace

QColor Linkfarbe(bool dunkel) { return dunkel ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x00, 0x00, 0xFF); }
QColor Hervorhebungsfarbe(bool dunkel) { return dunkel ? QColor(0xFF, 0x95, 0x00) : QColor(0xFF, 0xFF, 0x00); }

void DokumentFormatieren(QTextDocument& doc, int a, int n, bool mitSchlagwoertern, const Darstellungsvorgaben& v) {
  Formatierer(doc, v).ausfuehren(a, n, mitSchlagwoertern);
}

void EditorFormatieren(TFenster& f, int a, int n, bool mitSchlagwoertern) {
  const NurFormat nurFormat;
  QTextEdit* e = f.ui.Feldinhalt;
  Darstellungsvorgaben v;
  v.schriftart = Q(EditorSchriftart);
  v.schriftgroesse = EditorSchriftgroesse;
  v.farbe = e->palette().color(QPalette::Text);
  v.hintergrund = e->palette().color(QPalette::Base);
  v.dunkel = OptionDarkMode;
  v.suchtext = f.ui.SuchEingabe->text();
  if (mitSchlagwoertern) v.schlagwoerter = Schlagwoerter;
  DokumentFormatieren(*e->document(), a, n, mitSchlagwoertern, v);
}

void AbsatzFormatieren(TFenster& f, int pos) {
  QTextDocument* doc = f.ui.Feldinhalt->document();
  pos = std::clamp(pos, 0, std::max(doc->characterCount() - 1, 0));
  QTextBlock b = doc->findBlock(pos);
  if (b.isValid()) EditorFormatieren(f, b.position(), b.length() - 1, false);
}

}  // namespace zt
