// The Markdown rendering of the rich-text editor `Feldinhalt`. The text keeps its marks; only
// the character attributes and paragraph metrics of a range change: emphasis, headings, list
// indents, links and citation marks, the markers, the words of the search and, on request, the
// keywords. Rendering never changes the text, never reads beyond it, and every search loop
// advances, whatever the text holds.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <vector>

class QTextDocument;

namespace zt {

class TFenster;

// What a rendering needs besides the document.
struct Darstellungsvorgaben {
  QString schriftart = QStringLiteral("Arial");
  int schriftgroesse = 12;
  QColor farbe = Qt::black;        // the editor colour
  QColor hintergrund = Qt::white;  // the editor background
  bool dunkel = false;             // the dark colour scheme
  QString suchtext;                // the search field's text, split at blanks
  std::vector<std::string> schlagwoerter;
};

// The colours of links and of highlighted words in the light and in the dark scheme.
QColor Linkfarbe(bool dunkel);
QColor Hervorhebungsfarbe(bool dunkel);

// Renders characters a to a + n − 1 of the document.
void DokumentFormatieren(QTextDocument& doc, int a, int n, bool mitSchlagwoertern, const Darstellungsvorgaben& v);

// Renders a range of the main window's Markdown editor with the window's font, colours, scheme,
// search text and keywords.
void EditorFormatieren(TFenster& f, int a, int n, bool mitSchlagwoertern);
// Renders the paragraph that holds position `pos` of the Markdown editor, without keywords.
void AbsatzFormatieren(TFenster& f, int pos);

}  // namespace zt
