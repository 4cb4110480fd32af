#include "citations/Manuskript.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "citations/Autoren.h"
#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "citations/Zitatmarke.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::size_t kGruppeHoechstens = 200;  // a group stops once it holds more bytes than this
constexpr std::size_t kNameHoechstens = 20;     // a longer single name is shortened ...
constexpr std::size_t kNameKurz = 12;           // ... to its first 12 bytes and "..."
constexpr int kFortschrittHoechstens = 98;
constexpr int kFortschrittNachLesen = 10;
constexpr int kFortschrittVorSchreiben = 20;
constexpr const char* kUnbekannt = "#Achtung: Quelle konnte nicht identifiziert werden#";
constexpr const char* kOhneVerfasser = "o.V.";
constexpr const char* kGroessereDatei = "Einen Moment bitte. Die Datei ist etwas größer.";

// One cited source: its Id, columns 2 to 26 of its row (slot 11 also takes the letter),
// the appendix entry and the in-text label.
struct ZitierteQuelle {
  std::array<std::string, lit::Spalten> slot;
  std::string eintrag, label;
};

// A mark found in the manuscript: the bytes [von, bis) from its "[" to its "]".
struct Fundstelle {
  std::size_t von, bis;
  std::string id, seite;
  std::size_t gruppeVon;
  std::string befehle;  // LyX: the command lines inside the mark, written again after its label
};

std::string_view Vor(std::string_view s, char c) { return s.substr(0, s.find(c)); }

std::string_view Nach(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? std::string_view() : s.substr(p + 1);
}

bool IstBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// The parameter of "\\u" (with its delimiting blank) names an en dash or an em dash.
bool IstStrichzeichen(std::string_view zahl) {
  while (!zahl.empty() && zahl.back() == ' ') zahl.remove_suffix(1);
  return zahl == "8211" || zahl == "8212";
}

// Length of the RTF control word or symbol at s[i] (a "\"), with its delimiting blank; 0 when
// it writes a character of text (an escaped "\", "{", "}" or a hex-escaped byte).
std::size_t SteuerwortLaenge(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  if (j >= s.size()) return 0;
  if (!IstBuchstabe(s[j])) {
    const char c = s[j];
    return c == '\\' || c == '{' || c == '}' || c == '\'' ? 0 : 2;
  }
  while (j < s.size() && IstBuchstabe(s[j])) ++j;
  if (j < s.size() && s[j] == '-') ++j;
  while (j < s.size() && IstZiffer(s[j])) ++j;
  if (j < s.size() && s[j] == ' ') ++j;
  return j - i;
}

// True when the RTF text holds nothing a reader sees: control words and symbols, ignorable
// destinations ("{\*...}"), braces and blanks.
bool NurRtfSteuerung(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '}') {
      ++i;
    } else if (c == '{') {
      if (s.substr(i, 3) == "{\\*") {
        std::size_t e = GruppenEnde(s, i);
        if (e == std::string_view::npos) return false;
        i = e;
      } else {
        ++i;
      }
    } else if (c == '\\') {
      std::size_t n = SteuerwortLaenge(s, i);
      if (n == 0) return false;
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

bool IstMarke(std::string_view gruppe, ManuskriptArt art) {
  if (art != ManuskriptArt::Rtf) return gruppe.size() >= 2 && gruppe[0] == '=' && IstZiffer(gruppe[1]);
  std::size_t gleich = gruppe.find('=');
  return gleich != std::string_view::npos && NurRtfSteuerung(gruppe.substr(0, gleich));
}

// The braces of an RTF group that it does not close itself: the closing ones first, then the
// opening ones. Written after a label, they keep the document's nesting as it was.
std::string OffeneKlammern(std::string_view gruppe) {
  int zu = 0, auf = 0;
  for (std::size_t i = 0; i < gruppe.size(); ++i) {
    const char c = gruppe[i];
    if (c == '\\') {
      ++i;
    } else if (c == '{') {
      ++auf;
    } else if (c == '}') {
      if (auf > 0)
        --auf;
      else
        ++zu;
    }
  }
  return std::string(static_cast<std::size_t>(zu), '}') + std::string(static_cast<std::size_t>(auf), '{');
}

// The text of an RTF fragment as a reader sees it: control words, ignorable destinations,
// braces and line breaks dropped; dashes as "-", tabs and breaks as blanks; escaped characters
// stay escaped. A word processor splits a mark over runs of its own ("[=}{\b 12}{34-..."), so
// a mark is read from this text.
std::string RtfSichtbarerText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '{' && s.substr(i, 3) == "{\\*") {
      std::size_t e = GruppenEnde(s, i);
      i = e == std::string_view::npos ? s.size() : e;
    } else if (c == '{' || c == '}' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\\') {
      std::size_t n = SteuerwortLaenge(s, i);
      if (n == 0) {
        n = std::min(s.substr(i, 2) == "\\'" ? std::size_t{4} : std::size_t{2}, s.size() - i);
        out += s.substr(i, n);
      } else {
        std::string_view wort = s.substr(i + 1, n - 1);
        while (!wort.empty() && !IstBuchstabe(wort.back())) wort.remove_suffix(1);
        if (wort == "endash" || wort == "emdash") out += '-';
        if (wort == "tab" || wort == "line" || wort == "par" || s.substr(i, 2) == "\\~") out += ' ';
        if (wort == "u" && IstStrichzeichen(s.substr(i + 2, n - 2))) {
          // A dash as a Unicode character, "\u8211" with the character a reader without
          // Unicode shows in its place ("\'96" or one letter), which is not text of its own.
          out += '-';
          i += n;
          if (s.substr(i, 2) == "\\'")
            i = std::min(i + 4, s.size());
          else if (i < s.size() && s[i] != '\\' && s[i] != '{' && s[i] != '}')
            ++i;
          continue;
        }
      }
      i += n;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// A LyX fragment as a reader sees it: the command lines ("\series bold", "\emph on", ...) that
// LyX writes for a font change inside a mark dropped, and the line breaks with them.
std::string LyxSichtbarerText(std::string_view s, std::string* befehle) {
  std::string out;
  ZeilenDurchlaufen(s, [&](std::string_view z) {
    if (BeginntMit(z, "\\")) {
      if (befehle) {
        befehle->append(z);
        *befehle += '\n';
      }
    } else {
      out.append(z);
    }
  });
  return out;
}

// A label as LaTeX text: its special characters escaped.
std::string LatexText(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
      case '%':
      case '_':
      case '#':
      case '$':
      case '{':
      case '}':
        out += '\\';
        out += c;
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '\\':
        out += "\\textbackslash{}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string LabelText(const std::string& label, ManuskriptArt art) {
  switch (art) {
    case ManuskriptArt::Rtf:
      return RtfText(label);
    case ManuskriptArt::Tex:
      return LatexText(label);
    case ManuskriptArt::Lyx:
      break;
  }
  return label;
}

// The name part of a label: each name taken up to its own first ",".
std::string LabelName(const std::string& autor) {
  const int anzahl = AutorenAnzahl(autor);
  const std::string erster = Trimmen(Vor(Vor(autor, ';'), ','));
  std::string name;
  if (anzahl == 1) {
    name = std::string(Vor(autor, ','));
    if (name.size() > kNameHoechstens) name = ZeichengenauKuerzen(name, kNameKurz) + "...";
  } else if (anzahl == 2) {
    name = erster + "/" + Trimmen(Vor(Trimmen(Nach(autor, ';')), ','));
  } else {
    name = erster + " et al.";
  }
  name = Trimmen(name);
  return name.empty() ? kUnbekannt : name;
}

// The label before its closing ")" and page, in the form of the style.
std::string Label(const ZitierteQuelle& q, const std::string& form) {
  const std::string& autor = q.slot[lit::Autor];
  const std::string name = autor.empty() ? std::string(kOhneVerfasser) : LabelName(autor);
  const std::string& jahr = q.slot[lit::Jahr];
  if (form == "Kestrand (1970)") return name + " (" + jahr;
  if (form == "(Kestrand 1970)") return "(" + name + " " + jahr;
  if (form == "Kestrand 1970") return name + " " + jahr;
  return {};
}

const char* Steuerwort(const std::string& format) {
  if (format == "fett" || format == "bold") return "\\b ";
  if (format == "kursiv" || format == "italics" || format == "italic") return "\\i ";
  if (format == "unterstrichen" || format == "underline") return "\\ul ";
  return "";
}

// The appendix entry of one source as an RTF fragment: per style position the prefix, then a
// group of the type face, the value and the suffix.
std::string Eintrag(const ZitierteQuelle& q) {
  const std::string autoren = AutorenFormatieren(q.slot[lit::Autor], StilAutorFormat(), StilTrenner(),
                                                 StilLetzterTrenner(), StilUmkehren(), StilEtAl(), StilAlleAutoren());
  const std::string herausgeber =
      AutorenFormatieren(q.slot[lit::Herausgeber], StilHgFormat(), StilTrenner(), StilLetzterTrenner(), StilUmkehren(),
                         StilEtAl(), StilAlleAutoren());
  const int t = TypAusText(q.slot[lit::Typ]);
  std::string out;
  for (int k = 1; k <= stil::Positionen; ++k) {
    const std::string& feld = Stil[t][stil::Feldname][k];
    if (feld.empty()) continue;
    const int slot = SlotZuFeldname(feld);
    if (slot == 0) continue;
    const std::string& wert = slot == lit::Autor ? autoren : slot == lit::Herausgeber ? herausgeber : q.slot[slot];
    if (wert.empty()) continue;
    out += RtfText(Stil[t][stil::Praefix][k]);
    out += '{';
    out += Steuerwort(Stil[t][stil::Format][k]);
    out += RtfText(wert);
    out += RtfText(Stil[t][stil::Suffix][k]);
    out += '}';
  }
  return out;
}

// Every mark of the manuscript, in order. A "[" inside a group starts the group anew, so no
// text before a mark is taken into it.
std::vector<Fundstelle> MarkenFinden(std::string_view text, ManuskriptArt art, const Fortschrittsanzeige& fortschritt,
                                     int& position) {
  std::vector<Fundstelle> funde;
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n) {
    std::size_t auf = text.find('[', pos);
    if (auf == std::string_view::npos) break;
    std::size_t g = auf + 1, i = g;
    bool geschlossen = false;
    while (i < n) {
      const char c = text[i];
      if (c == '[') {
        auf = i;
        g = i = auf + 1;
        continue;
      }
      ++i;
      geschlossen = c == ']';
      if (geschlossen || i - g > kGruppeHoechstens) break;
    }
    pos = i;
    std::string_view gruppe = text.substr(g, i - g);
    if (++position > kFortschrittHoechstens) position = 0;
    if (fortschritt) fortschritt(position);
    std::string befehle;
    const std::string lyx = art == ManuskriptArt::Lyx ? LyxSichtbarerText(gruppe, &befehle) : std::string();
    // Without its "]" a group is text that merely starts like a mark: it stays as written.
    if (!geschlossen || !IstMarke(art == ManuskriptArt::Lyx ? std::string_view(lyx) : gruppe, art)) continue;
    if (art == ManuskriptArt::Rtf && Enthaelt(gruppe, "{\\creatim\\yr")) {
      IdAusRtfZitat(gruppe);  // reports the fault
      continue;
    }
    const std::string lesbar = art == ManuskriptArt::Rtf   ? RtfSichtbarerText(gruppe)
                               : art == ManuskriptArt::Lyx ? lyx
                                                           : std::string(gruppe);
    std::string id = IdAusRtfZitat(lesbar);
    if (id.empty()) continue;
    funde.push_back({auf, i, std::move(id), IdAusRtfRaute(lesbar), g, std::move(befehle)});
  }
  return funde;
}

}  // namespace

ManuskriptArt ManuskriptArtAusPfad(std::string_view pfad) {
  const std::string klein = Kleinbuchstaben(pfad);
  if (EndetMit(klein, ".lyx")) return ManuskriptArt::Lyx;
  if (EndetMit(klein, ".tex")) return ManuskriptArt::Tex;
  return ManuskriptArt::Rtf;
}

namespace {

std::string Basis(const std::string& pfad) {
  std::size_t name = pfad.find_last_of("/\\");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t punkt = pfad.rfind('.');
  return punkt == std::string::npos || punkt <= name ? pfad : pfad.substr(0, punkt);
}

}  // namespace

std::string KompilatPfad(const std::string& pfad) {
  static const char* const kEndung[] = {"rtf", "lyx", "tex"};
  return Basis(pfad) + "_compiled." + kEndung[static_cast<int>(ManuskriptArtAusPfad(pfad))];
}

std::string AnhangPfad(const std::string& pfad) { return Basis(pfad) + "_appendix.rtf"; }

std::string Unterscheidungsbuchstabe(int n) {
  // Bijective base 26 of n + 1: 2 is "b", 26 "z", 27 "aa".
  std::string s;
  for (int k = n + 1; k > 0; k = (k - 1) / 26) s.insert(s.begin(), static_cast<char>('a' + (k - 1) % 26));
  return s;
}

Kompilat ManuskriptUebersetzen(std::string_view text, ManuskriptArt art, const Fortschrittsanzeige& fortschritt) {
  int position = 1;
  const std::vector<Fundstelle> funde = MarkenFinden(text, art, fortschritt, position);
  if (fortschritt) fortschritt(kFortschrittNachLesen);

  // The first row of each Id, as LiteraturIndexZuId finds it, looked up once for all marks.
  std::unordered_map<std::string, int> zeileZuId;
  for (int r = Literatur.zeilenzahl() - 1; r >= 1; --r)
    if (!Literatur.frei(r)) zeileZuId[Literatur.zelle(r, lit::Id)] = r;

  // The cited sources in the order of their first citation.
  std::vector<ZitierteQuelle> quellen;
  std::unordered_map<std::string, std::size_t> gesehen;
  for (const Fundstelle& f : funde) {
    auto z = zeileZuId.find(f.id);
    if (z == zeileZuId.end() || gesehen.count(f.id)) continue;
    ZitierteQuelle q;
    q.slot[lit::Id] = f.id;
    for (int s = 2; s < lit::Spalten; ++s)
      q.slot[s] = s == lit::Suchtext ? SuchtextVon(Literatur, z->second) : Literatur.zelle(z->second, s);
    gesehen.emplace(f.id, quellen.size());
    quellen.push_back(std::move(q));
  }

  const std::string form = StilQuellenHinweisTyp();
  const bool nummern = form == "[1]";
  if (nummern) {
    for (std::size_t r = 0; r < quellen.size(); ++r) quellen[r].label = "[" + std::to_string(r + 1) + "]";
  } else {
    for (ZitierteQuelle& q : quellen) q.label = Label(q, form);
    std::stable_sort(quellen.begin(), quellen.end(),
                     [](const ZitierteQuelle& a, const ZitierteQuelle& b) { return a.label < b.label; });
    // Equal labels stand together now; the second of them gets "b", the third "c", ...
    for (std::size_t i = 0; i < quellen.size();) {
      std::size_t j = i + 1;
      while (j < quellen.size() && quellen[j].label == quellen[i].label) ++j;
      if (!quellen[i].label.empty())
        for (std::size_t k = i + 1; k < j; ++k) {
          const std::string buchstabe = Unterscheidungsbuchstabe(static_cast<int>(k - i));
          quellen[k].label += buchstabe;
          quellen[k].slot[lit::Jahr] += buchstabe;
        }
      i = j;
    }
    for (std::size_t r = 0; r < quellen.size(); ++r) gesehen[quellen[r].slot[lit::Id]] = r;
  }
  for (std::size_t r = 0; r < quellen.size(); ++r) {
    quellen[r].eintrag = Eintrag(quellen[r]);
    if (nummern) quellen[r].eintrag = "[" + std::to_string(r + 1) + "] " + quellen[r].eintrag;
  }
  if (fortschritt) fortschritt(kFortschrittVorSchreiben);

  Kompilat k;
  k.quellen = static_cast<int>(quellen.size());
  k.kopie.reserve(text.size() + text.size() / 16);
  const bool klammerZu = Enthaelt(form, ")");
  position = kFortschrittVorSchreiben;
  std::size_t kopiert = 0;
  for (const Fundstelle& f : funde) {
    auto q = gesehen.find(f.id);
    if (q == gesehen.end()) continue;
    k.kopie.append(text.substr(kopiert, f.von - kopiert));
    k.kopie += LabelText(quellen[q->second].label, art);
    if (!f.seite.empty() && f.seite != "0") {
      k.kopie += ", ";
      k.kopie += f.seite;
    }
    if (klammerZu) k.kopie += ')';
    if (art == ManuskriptArt::Rtf) k.kopie += OffeneKlammern(text.substr(f.gruppeVon, f.bis - f.gruppeVon));
    // The font changes inside the mark still hold after it, each on a line of its own.
    if (!f.befehle.empty()) k.kopie += "\n" + f.befehle;
    kopiert = f.bis;
    ++k.marken;
    if (++position > kFortschrittHoechstens) position = 0;
    if (fortschritt) fortschritt(position);
  }
  k.kopie.append(text.substr(kopiert));

  k.anhang = "{\\rtf1\\ansi \r\n";
  for (const ZitierteQuelle& q : quellen) k.anhang += "\\par " + q.eintrag + "\r\n";
  k.anhang += "\\par }}\r\n";
  return k;
}

namespace {

// Writes a file; on a failure the notice and one more attempt, whose failure passes on.
void MitWiederholungSchreiben(const std::string& pfad, std::string_view inhalt) {
  try {
    DateiSchreiben(pfad, inhalt);
  } catch (const Fehler&) {
    Meldung(kGroessereDatei);
    DateiSchreiben(pfad, inhalt);
  }
}

}  // namespace

KompilierErgebnis ManuskriptKompilieren(const std::string& pfad, const Fortschrittsanzeige& fortschritt) {
  KompilierErgebnis e;
  const std::string klein = Kleinbuchstaben(pfad);
  if (Enthaelt(klein, "ä") || Enthaelt(klein, "ö") || Enthaelt(klein, "ü") || Enthaelt(klein, "ß"))
    Meldung("Der Dateiname enthält Umlaute. Das kann zu Problemen führen");
  if (!DateiExistiert(pfad)) {
    Meldung("Die Manuskriptdatei existiert nicht.");
    return e;
  }
  if (fortschritt) fortschritt(1);
  std::optional<std::string> text = DateiLesen(pfad);
  if (!text) {
    Meldung(kGroessereDatei);
    text = DateiLesen(pfad);
    if (!text) throw Fehler("Die Datei " + pfad + " kann nicht gelesen werden.");
  }
  NachrichtenVerarbeiten();
  const Kompilat k = ManuskriptUebersetzen(*text, ManuskriptArtAusPfad(pfad), fortschritt);
  e.kopie = KompilatPfad(pfad);
  e.anhang = AnhangPfad(pfad);
  MitWiederholungSchreiben(e.kopie, k.kopie);
  DateiSchreiben(e.anhang, k.anhang);
  e.geschrieben = true;
  return e;
}

}  // namespace zt
