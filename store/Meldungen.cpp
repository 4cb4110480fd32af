/*
 * Passes messages, questions and waits to the platform; the title notices save the window title,
 * let messages run and restore it.
 */
#include "store/Meldungen.h"

#include "platform/Plattform.h"

namespace zt {

bool Meldung(const std::string& text) {
  plattform().meldung(text);
  return true;
}

void TitelMeldung(const std::string& text, int sekunden) {
  Plattform& p = plattform();
  std::string alt = p.fensterTitel();
  p.setzeFensterTitel(text);
  p.nachrichtenVerarbeiten();
  // Seconds become milliseconds for the sleep: 2 gives 2000.
  p.schlafen(sekunden * 1000);
  p.setzeFensterTitel(alt);
}

bool NachrichtenVerarbeiten() {
  plattform().nachrichtenVerarbeiten();
  return true;
}

bool Warten() {
  Plattform& p = plattform();
  std::string alt = p.fensterTitel();
  p.setzeFensterTitel("Das System ist gerade etwas langsam...");
  p.nachrichtenVerarbeiten();
  // Four sleeps of 250 ms, with messages handled between, make the wait about one second.
  for (int i = 0; i < 4; ++i) {
    p.nachrichtenVerarbeiten();
    p.schlafen(250);
  }
  p.nachrichtenVerarbeiten();
  p.setzeFensterTitel(alt);
  return true;
}

bool FrageJa(const std::string& frage) {
  Ergebnis e =
      plattform().frage("Achtung", frage + "\r\r", Symbol::Frage, {{Ergebnis::Ja, "Ja"}, {Ergebnis::Nein, "Nein"}});
  return e == Ergebnis::Ja;
}

bool FrageJaStandard(const std::string& frage) {
  // The button labelled "Ja" answers Ergebnis::Nein, so Nein or Abbrechen returns true.
  Ergebnis e =
      plattform().frage("Achtung", frage + "\r\r", Symbol::Frage, {{Ergebnis::Nein, "Ja"}, {Ergebnis::Ja, "Nein"}});
  return e == Ergebnis::Nein || e == Ergebnis::Abbrechen;
}

}  // namespace zt
