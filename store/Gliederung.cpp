/*
 * Turns outline files into nodes and back, builds and parses the texts of note, source and quote
 * nodes, checks outline names and paths, and guards saves. GliederungAusText and GliederungsZeilen
 * both run KnotenLesen: the first copies each node text, the second keeps byte offsets into the
 * file buffer. The loads and saves set three shared variables (the path, its line count and
 * whether it was read short). The next GliederungSpeichern checks them, so its guard relies on an
 * earlier load or save of the same path.
 */
#include "store/Gliederung.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

namespace {

// What the guard knows of the file it last loaded or saved.
std::string BekannteDatei;
// -1 matches no real line count, so a forgotten file never counts as unchanged.
long BekannteZeilen = -1;
bool KurzGelesen = false;

void Vergessen() {
  BekannteDatei.clear();
  BekannteZeilen = -1;
  KurzGelesen = false;
}

const Zuruecksetzer kZuruecksetzen(&GliederungZuruecksetzen);

constexpr std::size_t kZitatAnzeigeBytes = 55;
constexpr std::string_view kEndung = ".tree";

// The number of lines as the reader counts them, without making a copy of each.
long Zeilenzahl(std::string_view inhalt) {
  // Counts with the same ZeilenDurchlaufen as KnotenLesen, so an untouched file gives the count
  // its load remembered.
  long n = 0;
  ZeilenDurchlaufen(inhalt, [&n](std::string_view) { ++n; });
  return n;
}

int FuehrendeEbenen(std::string_view zeile) {
  std::size_t i = 0;
  while (i < zeile.size() && (zeile[i] == '\t' || zeile[i] == ' ')) ++i;
  return static_cast<int>(i);
}

// Reads the lines of a file's text: `knoten`(depth, text) for each node; `g` gets the error. The
// number of lines, those after an error included (the guard counts them all).
template <class G, class F>
long KnotenLesen(std::string_view inhalt, G& g, F&& knoten) {
  // The line levels of the path from the top to the node read last.
  std::vector<int> pfad;
  int vorige = 0;
  long zeile = 0;
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) {
    ++zeile;
    if (g.fehler) return;
    const int ebene = FuehrendeEbenen(z);
    if (!pfad.empty() && ebene >= vorige + 2) {
      g.fehler = true;
      g.fehlerEbene = ebene;
      g.fehlerZeile = static_cast<int>(zeile);
      return;
    }
    while (!pfad.empty() && pfad.back() >= ebene) pfad.pop_back();
    knoten(static_cast<int>(pfad.size()), z.substr(static_cast<std::size_t>(ebene)));
    pfad.push_back(ebene);
    vorige = ebene;
  });
  return zeile;
}

}  // namespace

void GliederungZuruecksetzen() { Vergessen(); }

namespace {
// The nodes of the text into `g`; the number of its lines.
long PunkteLesen(std::string_view inhalt, GliederungGelesen& g) {
  return KnotenLesen(inhalt, g, [&g](int ebene, std::string_view text) {
    g.punkte.push_back({ebene, std::string(text)});
  });
}
}  // namespace

GliederungGelesen GliederungAusText(std::string_view inhalt) {
  GliederungGelesen g;
  PunkteLesen(inhalt, g);
  return g;
}

namespace {
// A node line is rarely shorter than this: room for the nodes of a text of that many bytes is
// taken at once, and grows by doubling for shorter lines.
constexpr std::size_t kKurzeZeile = 64;

// The nodes of the text, in one pass over it; `zeilen` gets the number of its lines.
GliederungImText ZeilenLesen(Dateipuffer inhalt, long& zeilen) {
  GliederungImText g;
  g.inhalt = std::move(inhalt);
  // One slot per 64 bytes plus 16 is reserved at once: a 64000-byte file gets 1016. The doubling
  // below covers shorter lines.
  GrossReservieren(g.zeilen, g.inhalt.size() / kKurzeZeile + 16);
  // anfang is taken after the move into g, and each node keeps only offsets from it, which stay
  // right wherever g is moved afterwards.
  const char* const anfang = g.inhalt.text().data();
  zeilen = KnotenLesen(g.inhalt.text(), g, [&g, anfang](int ebene, std::string_view text) {
    if (g.zeilen.size() == g.zeilen.capacity()) GrossReservieren(g.zeilen, 2 * g.zeilen.size());
    g.zeilen.push_back({ebene, static_cast<std::size_t>(text.data() - anfang), text.size()});
  });
  return g;
}
}  // namespace

GliederungImText GliederungsZeilen(std::string_view inhalt) {
  long zeilen = 0;
  return ZeilenLesen(Dateipuffer(inhalt), zeilen);
}

std::string GliederungText(const std::vector<Gliederungspunkt>& punkte) {
  std::string s;
  for (const Gliederungspunkt& p : punkte) {
    // One TAB per depth (none for a negative one), then CR LF; the reader takes each TAB as a
    // level, so the depths come back as written.
    s.append(static_cast<std::size_t>(std::max(p.ebene, 0)), '\t');
    s += p.text;
    s += "\r\n";
  }
  return s;
}

std::string GliederungLesefehlerMeldung(const GliederungGelesen& gelesen) {
  return "Die Gliederung enthält einen Sprung auf Ebene " + std::to_string(gelesen.fehlerEbene) + " in Zeile " +
         std::to_string(gelesen.fehlerZeile) + "; sie wurde nur bis dorthin gelesen.";
}

std::string KnotenTextBereinigen(std::string_view text) {
  const std::size_t i = static_cast<std::size_t>(FuehrendeEbenen(text));
  return std::string(text.substr(i));
}

std::string NotizKnotenText(std::string_view titel, std::string_view nummer) {
  // The blank before "(#" lets KnotenArtVon find " (#", and the last word "(#42" gives
  // NotizNummerAusKnoten the number 42.
  return KnotenTextBereinigen(titel) + std::string(kKnotenLuecke, ' ') + "(#" + std::string(nummer);
}

std::string QuellKnotenText(std::string_view titel, std::string_view id) {
  return KnotenTextBereinigen(titel) + std::string(kKnotenLuecke, ' ') + "(LI" + std::string(id);
}

std::string ZitatKnotenText(std::string_view id, std::string_view anzeige) {
  // The display text is cut to 55 first and then loses its last word, so a word the cut may have
  // split is not shown.
  return "[=" + std::string(id) + "-" + OhneLetztesWort(ZeichengenauKuerzen(anzeige, kZitatAnzeigeBytes)) + "=]";
}

KnotenArt KnotenArtVon(std::string_view text) {
  const std::string t = Trimmen(text);
  KnotenArt art = KnotenArt::Keine;
  if (BeginntMit(t, "[=")) art = KnotenArt::Zitatmarke;
  if (Enthaelt(t, " (LI")) art = KnotenArt::Quelle;
  // Tested in this order, " (#" wins over " (LI", and both win over "[=": "[=x (LI3" counts as a
  // source.
  if (Enthaelt(t, " (#")) art = KnotenArt::Notiz;
  return art;
}

std::string QuellIdAusKnoten(std::string_view text) {
  const std::size_t pos = text.rfind("(LI");
  if (pos == std::string_view::npos) return {};
  std::string id;
  // Takes digits right after the last "(LI" up to the first non-digit: "Buch (LI12a" gives "12",
  // and a text without "(LI" gives an empty Id.
  for (std::size_t i = pos + 3; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
  return id;
}

std::string NotizNummerAusKnoten(std::string_view text) { return NurZiffern(LetztesWort(Trimmen(text))); }

std::string NotizTitelAusKnoten(std::string_view text) {
  const std::string t = Trimmen(text);
  const std::size_t pos = t.find(" (#");
  return Trimmen(std::string_view(t).substr(0, pos));
}

bool GliederungsnameGueltig(std::string_view name) {
  // Requires more than two bytes, no "..", no byte below 32 and none of /\:*?"<>|, and no leading
  // or trailing blank that Trimmen would cut.
  if (name.size() <= 2 || name == ".." || Enthaelt(name, "..")) return false;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return Trimmen(name) == name;
}

bool GliederungsdateiGueltig(const std::string& ordner, std::string_view datei) {
  if (!EndetMit(datei, kEndung) || !GliederungsnameGueltig(datei.substr(0, datei.size() - kEndung.size())))
    return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path pfad = fs::path(ordner) / fs::path(std::string(datei));
  const fs::file_status art = fs::symlink_status(pfad, ec);
  // symlink_status does not follow links; a name with nothing under it passes, as the save may
  // create the file.
  if (ec || art.type() == fs::file_type::not_found) return true;
  // What is there is followed to its end: it must stay a ".tree" file of this folder.
  const fs::path ziel = fs::canonical(pfad, ec);
  if (ec || !fs::is_regular_file(ziel, ec) || !EndetMit(ziel.filename().string(), kEndung)) return false;
  const fs::path heim = fs::canonical(fs::path(ordner), ec);
  return !ec && ziel.parent_path() == heim;
}

std::vector<std::string> GliederungsNamen(const std::string& ordner) {
  std::vector<std::string> namen;
  for (const std::string& datei : DateienImOrdner(ordner)) {
    if (!EndetMit(datei, kEndung)) continue;
    const std::string name = datei.substr(0, datei.size() - kEndung.size());
    if (name.size() >= 2) namen.push_back(name);
  }
  return namen;
}

GliederungGelesen GliederungLaden(const std::string& pfad) {
  const std::optional<std::string> inhalt = DateiLesen(pfad);
  if (!inhalt) return {};
  GliederungGelesen g;
  // The remembered count covers every line, those after a read error too, and KurzGelesen records
  // that the tree shows less than the file.
  const long zeilen = PunkteLesen(*inhalt, g);
  BekannteDatei = pfad;
  BekannteZeilen = zeilen;
  KurzGelesen = g.fehler;
  return g;
}

GliederungImText GliederungImTextLaden(const std::string& pfad) {
  std::optional<Dateipuffer> inhalt = DateiInPufferLesen(pfad);
  if (!inhalt) return {};
  long zeilen = 0;
  GliederungImText g = ZeilenLesen(std::move(*inhalt), zeilen);
  BekannteDatei = pfad;
  BekannteZeilen = zeilen;
  KurzGelesen = g.fehler;
  return g;
}

std::string GliederungVerweigertMeldung(const std::string& pfad) {
  return "Die Gliederung wurde nicht gespeichert: die Datei " + pfad +
         " wurde inzwischen verändert und weicht zu stark vom angezeigten Baum ab.";
}

GliederungGespeichert GliederungSpeichern(const std::string& pfad, const std::vector<Gliederungspunkt>& punkte) {
  // The guard runs only when the file can be read; otherwise the nodes are written at once. After
  // a short read and a "Ja", no count check follows.
  if (const std::optional<std::string> alt = DateiLesen(pfad)) {
    const bool bekannt = BekannteDatei == pfad;
    if (bekannt && KurzGelesen) {
      if (!FrageJa("Die Gliederung " + pfad +
                   " konnte nicht vollständig gelesen werden. Soll sie trotzdem überschrieben werden?"))
        return GliederungGespeichert::Abgelehnt;
    } else {
      const long zeilen = Zeilenzahl(*alt);
      const long knoten = static_cast<long>(punkte.size());
      const bool unveraendert = bekannt && zeilen == BekannteZeilen;
      // A 300-line file and 120 nodes differ by 180, so this save goes on only when this path was
      // last loaded or saved with 300 lines.
      if (std::labs(zeilen - knoten) >= kGliederungsWaechter && !unveraendert) return GliederungGespeichert::Verweigert;
    }
  }
  const std::string text = GliederungText(punkte);
  try {
    DateiSchreiben(pfad, text);
  } catch (const Fehler&) {
    Warten();
    DateiSchreiben(pfad, text);
  }
  BekannteDatei = pfad;
  // GliederungText ends each node with one CR LF, so the node count is remembered as the file's
  // line count for the next check.
  BekannteZeilen = static_cast<long>(punkte.size());
  KurzGelesen = false;
  return GliederungGespeichert::Geschrieben;
}

}  // namespace zt
