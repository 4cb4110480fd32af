// ideen.xml: the note database file, its reader, its writer and the note save step. Values use
// the escape described in LiteraturDatei.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/Datenbankdatei.h"

namespace zt {

// Full path of ideen.xml, set at start-up to Datenpfad + "ideen.xml".
extern std::string IdeenDatei;

// Called first by IdeenSpeichernClick; the main window sets it to run ListeClick when the
// full-text search page is the active page of the left pane.
extern std::function<void()> VorIdeenSpeichern;

// Reads IdeenDatei into Notizen from row 51 on and raises MaxNotizId. Opening is retried once after
// Warten; a second failure throws Fehler. Tells what it found: a newer version (the file is then
// never written), or damage: a card that starts inside a card, a file that ends inside a card or
// with fewer cards than its stored count. The start-up tells the user (DateibefundMelden).
Dateibefund NotizenLaden();
// The same on the file's content, read by the caller.
Dateibefund NotizenLesen(std::string_view inhalt);
// NotizenLesen in its three steps, for a caller that reads literatur.xml beside the cards. The
// cards of the content: the capacity must fit them (KapazitaetFuerDatensaetze) before they are
// read. Reading them touches only Notizen, MaxNotizId and NotizenVersionZuNeu, reads Kapazitaet,
// shows nothing and lets no events run. What follows them when the file was not damaged: pending
// events, then the creation texts of a file of an older version.
int NotizkartenZaehlen(std::string_view inhalt);
struct Notizkarten {
  Dateibefund befund;
  bool alteVersion = false;  // no version line, or one below kFormatVersion
};
Notizkarten NotizkartenLesen(std::string_view inhalt);
// The same on up to `faeden` threads (0: as many as there are cores, for a file of some MB; 1:
// this one; more: in as many pieces of at least 64 KB at any size): a large file is read in
// pieces at once, with what one reader of the whole file gives.
Notizkarten NotizkartenLesen(std::string_view inhalt, unsigned faeden);
void NotizenLesenAbschliessen(const Notizkarten& karten);
// Writes IdeenDatei from Notizen (one immediate retry; a second failure throws). True when written;
// false when the loaded file came from a newer version or the user kept a file that changed on
// disk (nothing written then). `danach` runs once the file is written, still under the lock of the
// data folder (the deletion of the journals the file now holds).
bool NotizenSpeichern(const std::function<void()>& danach = {});
// The whole content NotizenSpeichern writes (updates AnzahlNotizen; a change stamp shorter than
// 10 characters is replaced in the table by "190001010101" first).
std::string IdeenDateiInhalt();
// The note save step: lock check; when NotizenGeaendert, write ideen.xml, mark the notes for
// sorting and delete this run's journals whose content the file now holds (EigeneJournaleLoeschen).
// NotizenGeaendert is cleared before the write: a change made while it runs sets it again.
void IdeenSpeichernClick();

// True after an ideen.xml of a newer format version was read (the file is then never written).
extern bool NotizenVersionZuNeu;

// Back to the state before start-up (for tests).
void NotizDateiZuruecksetzen();

extern const char* const kIdeenBeschaedigt;

}  // namespace zt
