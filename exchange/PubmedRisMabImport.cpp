// The PubMed (MEDLINE), RIS and MAB2/MARC field line readers. Unlike the Refer and BibTeX readers
// they keep double-encoded umlauts as they are.
#include <array>

#include "citations/Autoren.h"
#include "exchange/Import.h"
#include "exchange/Leserahmen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::array<Importtag, 5> kPubmedTags{{
    {"TI ", lit::Titel},
    {"JT ", lit::Zeitschrift},
    {"VI ", lit::Band},
    {"IP ", lit::Nummer},
    {"PG ", lit::Seiten},
}};

constexpr std::size_t kJahrStellen = 4;
constexpr std::string_view kFolgezeile = "      ";  // a wrapped value goes on after six blanks

// "Kestrand TA" of an "AU  - " line as "Kestrand, T. A."; a name whose last word is no run of
// capital initials stays as it is.
std::string KurzerName(std::string_view au) {
  const std::size_t p = au.rfind(' ');
  if (p == std::string_view::npos) return std::string(au);
  const std::string_view initialen = au.substr(p + 1);
  std::string vor;
  for (char c : initialen) {
    if (c < 'A' || c > 'Z') return std::string(au);
    vor += vor.empty() ? "" : " ";
    vor += c;
    vor += '.';
  }
  return std::string(au.substr(0, p)) + ", " + vor;
}

// A MEDLINE record: the column its last tag filled (for the wrapped lines after it) and the short
// author names, which stand in for the full ones when the record has none.
struct PubmedSatz {
  Leserahmen& satz;
  int letzteSpalte = 0;
  std::string kurzeAutoren;

  void zeile(std::string_view zeile) {
    if (BeginntMit(zeile, kFolgezeile)) {
      if (letzteSpalte != 0) {
        std::string& wert = satz[letzteSpalte];
        wert += ' ';
        wert += Trimmen(zeile);
      }
      return;
    }
    letzteSpalte = 0;
    if (BeginntMit(zeile, "PMID- ")) {
      schliessen();
      satz.neuerDatensatz("Artikel");
    }
    if (BeginntMit(zeile, "FAU ")) {
      std::string& autor = satz[lit::Autor];
      if (!autor.empty()) autor += "; ";
      autor += NachStrich(zeile);
      letzteSpalte = lit::Autor;
    }
    if (BeginntMit(zeile, "AU ")) {
      if (!kurzeAutoren.empty()) kurzeAutoren += "; ";
      kurzeAutoren += KurzerName(NachStrich(zeile));
    }
    if (BeginntMit(zeile, "DP ")) satz[lit::Jahr] = NurZiffern(NachStrich(zeile)).substr(0, kJahrStellen);
    for (const Importtag& t : kPubmedTags)
      if (BeginntMit(zeile, t.tag)) {
        satz[t.spalte] = NachStrich(zeile);
        letzteSpalte = t.spalte;
      }
  }
  void schliessen() {
    if (satz[lit::Autor].empty()) satz[lit::Autor] = kurzeAutoren;
    kurzeAutoren.clear();
    satz.schliessen();
  }
};

// RIS tags whose value replaces the column; the author tags and "EP  - " are handled apart.
constexpr std::array<Importtag, 14> kRisTags{{
    {"PY  - ", lit::Jahr},
    {"TI  - ", lit::Titel},
    {"T1  - ", lit::Titel},
    {"SP  - ", lit::Seiten},
    {"ED  - ", lit::Herausgeber},
    {"T2  - ", lit::Sammelband},
    {"PB  - ", lit::Verlag},
    {"CY  - ", lit::Ort},
    {"JO  - ", lit::Zeitschrift},
    {"Y1  - ", lit::Jahr},
    {"SN  - ", lit::ISBN},
    {"IS  - ", lit::Nummer},
    {"VL  - ", lit::Band},
    {"N2  - ", lit::Anmerkung},
}};

std::string RisTyp(std::string_view code) {
  if (code.empty()) return "Buch";
  if (code == "JOUR") return "Artikel";
  if (code == "CHAP") return "Kapitel";
  if (code == "ELEC") return "Webseite";
  return std::string(code);
}

constexpr std::size_t kFolgezeileMin = 3;

// A RIS record: its row's tags, and the authors gathered until its end mark.
struct RisSatz {
  Leserahmen& satz;
  std::string autoren;
  bool offen = true;  // the record's authors are not yet in its row

  void zeile(std::string_view z) {
    if (BeginntMit(z, "TY  ")) {
      // A record whose end mark is missing ends where the next one starts.
      if (offen) abschliessen();
      satz.neuerDatensatz(RisTyp(NachStrich(z)));
      autoren.clear();
      offen = true;
    }
    if (BeginntMit(z, "AU  - ") || BeginntMit(z, "A1  - ") || BeginntMit(z, "A2  - ")) {
      if (!autoren.empty()) autoren += "; ";
      autoren += NachStrich(z);
    }
    for (const Importtag& t : kRisTags)
      if (BeginntMit(z, t.tag)) satz[t.spalte] = NachStrich(z);
    if (BeginntMit(z, "EP  - ")) satz[lit::Seiten] += "-" + NachStrich(z);
    if (!Enthaelt(z, "  - ") && z.size() >= kFolgezeileMin) {
      satz[lit::Anmerkung] += ' ';
      satz[lit::Anmerkung].append(z);
    }
    if (BeginntMit(z, "ER  -")) abschliessen();
  }
  void abschliessen() {
    satz[lit::Autor] = autoren;
    satz.schliessen();
    offen = false;
  }
};

// The working values of a MAB2 record.
struct MabWerte {
  std::string autor, titel, jahr, ort, verlag, zusatz, seiten, isbn, auflage;

  void autorHinzu(const std::string& v) {
    autor = Trimmen(autor);
    if (autor.empty())
      autor = v;
    else
      autor += "; " + v;
  }
};

constexpr std::size_t kFeld = 100;
constexpr std::size_t kTitelFeld = 200;
constexpr std::size_t kZusatzFeld = 1000;

// Keeps the text before x when it holds `wenn`; x missing empties it.
void KuerzenWenn(std::string& s, std::string_view wenn, std::string_view x) {
  if (Enthaelt(s, wenn)) s = VorText(s, x);
}

void MabFeld(MabWerte& w, std::string_view z) {
  if (BeginntMit(z, "100 ") || BeginntMit(z, "700 ") || BeginntMit(z, "920 ")) {
    std::string v = Bytes(z, 4, kFeld);
    if (Enthaelt(v, " $a ")) v = NachText(v, " $a ", kFeld);
    KuerzenWenn(v, "$", " $");
    KuerzenWenn(v, "::", "::");
    if (EndetMit(v, ",")) v.pop_back();
    w.autorHinzu(v);
  }
  if (BeginntMit(z, "104")) w.autorHinzu(Bytes(z, 5, kFeld));
  if (BeginntMit(z, "200 ") || BeginntMit(z, "245 ")) {
    const std::string v = NachText(z, " $a ", kTitelFeld);
    w.titel = v;
    if (Enthaelt(v, " $e ")) w.zusatz = NachText(v, " $e ", kZusatzFeld);
    KuerzenWenn(w.titel, " $", " $");
    KuerzenWenn(w.zusatz, " $", " $");
  }
  if (BeginntMit(z, "210 ")) {
    if (Enthaelt(z, " $a")) w.ort = NachText(z, " $a ", kFeld);
    if (Enthaelt(z, " $c")) w.verlag = NachText(z, " $c ", kFeld);
    if (Enthaelt(z, " $d")) w.jahr = NachText(z, " $d ", kFeld);
    KuerzenWenn(w.ort, " $", " $");
    KuerzenWenn(w.verlag, " $", " $");
    KuerzenWenn(w.jahr, " $", " $");
  }
  if (BeginntMit(z, "260 ") || BeginntMit(z, "264 ") || BeginntMit(z, "419 ")) {
    if (Enthaelt(z, "$a")) w.ort = NachText(z, "$a", kFeld);
    if (Enthaelt(z, "$b")) w.verlag = NachText(z, "$b", kFeld);
    if (Enthaelt(z, "$c")) w.jahr = NachText(z, "$c", kFeld);
    KuerzenWenn(w.ort, "$", "$");
    KuerzenWenn(w.verlag, "$", "$");
    KuerzenWenn(w.jahr, "$", " $");
  }
  if (BeginntMit(z, "331")) w.titel = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "335")) w.zusatz = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "403") || BeginntMit(z, "250")) {
    w.auflage = NurZiffern(Bytes(z, 5, 2));
    if (w.auflage == "1") w.auflage.clear();
  }
  if (BeginntMit(z, "410")) w.ort = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "412")) w.verlag = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "425")) w.jahr = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "433")) w.seiten = NurZiffern(Bytes(z, 5, kFeld));
  if (BeginntMit(z, "451") && w.zusatz.empty()) w.zusatz = Bytes(z, 5, kFeld);
  if (BeginntMit(z, "540")) w.isbn = Bytes(z, 10, kFeld);
  if ((BeginntMit(z, "7000 ") || BeginntMit(z, "701 ")) && Enthaelt(z, "$") && !Enthaelt(z, "|")) {
    std::string v = Ersetzen(NachText(z, " $a ", kFeld), " $b ", ", ");
    KuerzenWenn(v, "$", " $");
    w.autorHinzu(v);
  }
}

void MabEintragen(Leserahmen& satz, const MabWerte& w) {
  satz[lit::Autor] = w.autor;
  satz[lit::Jahr] = w.jahr;
  satz[lit::Titel] = w.titel;
  satz[lit::Untertitel] = w.zusatz;
  satz[lit::Seiten] = w.seiten;
  satz[lit::Verlag] = w.verlag;
  satz[lit::Ort] = w.ort;
  satz[lit::Auflage] = w.auflage;
  satz[lit::ISBN] = w.isbn;
  satz.schliessen();
}

}  // namespace

void PubmedImportieren(const std::string& pfad) {
  Leserahmen satz(true);
  PubmedSatz pubmed{satz, 0, std::string()};
  ImportZeilenLesen(pfad, [&](std::string_view zeile) { pubmed.zeile(zeile); });
  pubmed.schliessen();
}

void RisImportieren(const std::string& pfad) {
  Leserahmen satz(true);
  RisSatz ris{satz, std::string(), true};
  ImportZeilenLesen(pfad, [&](std::string_view zeile) { ris.zeile(zeile); });
  // A record whose end mark is missing ends with the text.
  if (ris.offen) ris.abschliessen();
}

void MabImportieren(const std::string& pfad) {
  Leserahmen satz(true);
  MabWerte w;
  ImportZeilenLesen(pfad, [&](std::string_view roh) {
    const std::string zeile = Ersetzen(roh, "\xC2\xAC", "");
    if (BeginntMit(zeile, "### ") || BeginntMit(zeile, "00") || BeginntMit(zeile, "## ")) {
      w = MabWerte();
      satz.neuerDatensatz("Buch");
    }
    MabFeld(w, zeile);
    MabEintragen(satz, w);
  });
}

}  // namespace zt
