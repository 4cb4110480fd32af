// Opening and showing a record at 100 000 notes and 50 000 sources: the backlink scan, the whole
// refresh (commit, open, render of a 10 000-character text, layout), the render of one paragraph
// after Enter and a note of 200 MB in either editor, beside one plain memmem scan over the same texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "app/Darstellung.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "bench/GuiLauf.h"
#include "store/Ergebnistabelle.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Rueckverweise.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

constexpr int kNotizen = 100000, kQuellen = 50000, kZielzeile = 51 + 11;

// Texts of words with now and then a link to a note or a citation mark of a source; note 12 is
// linked by some hundred notes.
void DatenAufbauen() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  std::mt19937 zufall(7);
  const char* worte[] = {"Geschichte", "der",      "Wirtschaft", "und",     "Politik", "im",  "Raum",    "Zeit",
                         "**fett**",   "*kursiv*", "Grüße",      "Theorie", "Methode", "von", "Konflikt"};
  auto text = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i) s += (i % 15 == 0) ? "\r\n" : " ";
      s += worte[zufall() % std::size(worte)];
      if (zufall() % 97 == 0) s += " note://" + std::to_string(1 + zufall() % 2000) + "_Titel";
      if (zufall() % 211 == 0) s += " [=" + std::to_string(1 + zufall() % kQuellen) + "#12-Autor (2001)=]";
    }
    return s;
  };
  TabellenEinrichten(kNotizen + 1000);
  AnzahlNotizen = kNotizen;
  AnzahlLiteratur = kQuellen;
  for (int i = 0; i < kNotizen; ++i) {
    const int z = 51 + i;
    Notizen(z, notiz::nummer) = std::to_string(i + 1);
    Notizen(z, notiz::titel) = "Notiz " + std::to_string(i + 1);
    Notizen(z, notiz::inhalt) = text(100) + (i % 300 == 0 ? " note://12_Ziel" : "");
    Notizen(z, notiz::datum) = "202501010000";
  }
  for (int i = 0; i < kQuellen; ++i) {
    const int z = 1 + i;
    Literatur(z, lit::Id) = std::to_string(i + 1);
    Literatur(z, lit::Titel) = "Titel " + std::to_string(i + 1);
    Literatur(z, lit::Erstautor) = "Autor";
    Literatur(z, lit::Jahr) = "2001";
    Literatur(z, lit::Anmerkung) = text(30);
  }
  // The shown note: 10 000 characters with headings, lists and links.
  std::string lang;
  while (lang.size() < 10000) lang += "# Abschnitt\r\n- Punkt mit note://77_Link und **fett**\r\n" + text(40) + "\r\n";
  Notizen(kZielzeile, notiz::inhalt) = lang.substr(0, 10000);
}

int Memmem(const std::string& nadel) {
  int n = 0;
  for (int z = 1; z <= Kapazitaet; ++z) {
    const std::string& a = Notizen.zelle(z, notiz::inhalt);
    const std::string& b = Literatur.zelle(z, lit::Anmerkung);
    n += memmem(a.data(), a.size(), nadel.data(), nadel.size()) != nullptr;
    n += memmem(b.data(), b.size(), nadel.data(), nadel.size()) != nullptr;
  }
  return n;
}

// The plain scan for the link of note 12 (argument 0) and for the Id 77 (argument 1).
void EinMemmemScan(benchmark::State& state) {
  DatenAufbauen();
  const std::string nadel = state.range(0) == 0 ? "note://12" : "77";
  state.SetLabel(nadel);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = Memmem(nadel));
  state.counters["Treffer"] = n;
}

void RueckverweiseEinerNotiz(benchmark::State& state) {
  DatenAufbauen();
  for (auto _ : state) RueckverweiseNotiz("12");
}

void RueckverweiseEinerQuelle(benchmark::State& state) {
  DatenAufbauen();
  for (auto _ : state) RueckverweiseQuelle("77");
}

// The window with note 12 selected in the list and Markdown mode on.
struct Fenster {
  test::TempOrdner ordner;
  test::PlattformRahmen rahmen;
  TFenster f;
  Fenster() {
    OS = Betriebssystem();
    Datenpfad = Programmpfad = ordner.ordner + "/";
    JournalordnerAnlegen();
    OptionMarkdown = true;
    f.resize(1400, 900);
    f.show();
    ErgebniszeileBereitstellen(1);
    Ergebnistabelle(0, erg::Art) = "N";
    Ergebnistabelle(0, erg::Nummer) = "12";
    Ergebnistabelle(0, erg::Zeile) = std::to_string(kZielzeile);
    ListenzeilenZeigen(f, 1);
  }
};

void GanzeAuffrischung(benchmark::State& state) {
  DatenAufbauen();
  Fenster fenster;
  for (auto _ : state) {
    EditorGeaendert = true;  // a pending edit, committed first
    fenster.f.TimerTimer();
  }
  state.counters["Rueckverweise"] = static_cast<double>(fenster.f.ui.BaumVerweise->topLevelItemCount());
}

void AbsatzNachEnter(benchmark::State& state) {
  DatenAufbauen();
  Fenster fenster;
  fenster.f.TimerTimer();
  for (auto _ : state) AbsatzFormatieren(fenster.f, 5000);
}

void GanzenTextRendern(benchmark::State& state) {
  DatenAufbauen();
  Fenster fenster;
  fenster.f.TimerTimer();
  for (auto _ : state) EditorFormatieren(fenster.f, 0, 10000, false);
}

// A note of range(1) MB shown by the refresh, in the plain (range(0) 0) or the Markdown editor
// (1): the refresh that shows it, the longest turn of the event loop while it goes into the editor
// (how long the window may not answer), and how much is in after how long (at most a minute: the
// Markdown editor lays out every line it holds, which takes it minutes for 200 MB).
void GrosseNotizZeigen(benchmark::State& state) {
  DatenAufbauen();
  const char* const woerter[] = {"Wissenschaft ", "Gedächtnis ", "Theorie ", "Methode ", "a & b ", "<b>Zitat</b> "};
  std::string text;
  const auto bytes = static_cast<std::size_t>(state.range(1)) * 1'000'000;
  // The heap as the start-up prepares it for files of that size: a copy of the note comes from
  // memory already backed, not page by page.
  TabellenspeicherVorbereiten(bytes);
  text.reserve(bytes + 64);
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += woerter[i % std::size(woerter)];
    if (i % 13 == 12) text += "\r\n";
  }
  std::string alt = std::move(Notizen(kZielzeile, notiz::inhalt));
  Notizen(kZielzeile, notiz::inhalt) = std::move(text);
  // The search texts as the start-up leaves them: all built, the refresh builds none again.
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  SuchtextFortschritt = 1;
  Fenster fenster;
  OptionMarkdown = state.range(0) == 1;
  state.SetLabel(OptionMarkdown ? "Markdown" : "schlicht");
  double auffrischung = 0, laengste = 0, laengsteBei = 0, ganz = 0, zeichen = 0;
  constexpr double kHoechstensMs = 60'000;
  for (auto _ : state) {
    NotizZeileOeffnen(0);
    QApplication::processEvents();
    const auto a = std::chrono::steady_clock::now();
    fenster.f.TimerTimer();
    auto b = std::chrono::steady_clock::now();
    auffrischung = std::chrono::duration<double, std::milli>(b - a).count();
    laengste = auffrischung;
    while (EditorLaedtNoch() && ganz < kHoechstensMs) {
      const auto c = std::chrono::steady_clock::now();
      QApplication::processEvents();
      b = std::chrono::steady_clock::now();
      const double pause = std::chrono::duration<double, std::milli>(b - c).count();
      if (pause > laengste) {
        laengste = pause;
        laengsteBei = std::chrono::duration<double, std::milli>(c - a).count();
      }
      ganz = std::chrono::duration<double, std::milli>(b - a).count();
    }
    zeichen = (OptionMarkdown ? fenster.f.ui.Feldinhalt->document() : fenster.f.ui.AnmerkungenMemo->document())
                  ->characterCount();
  }
  state.counters["Auffrischung_ms"] = auffrischung;
  state.counters["laengste_Pause_ms"] = laengste;
  state.counters["bei_ms"] = laengsteBei;
  state.counters["ms"] = ganz;
  state.counters["Mio_Zeichen_drin"] = zeichen / 1e6;
  Notizen(kZielzeile, notiz::inhalt) = std::move(alt);
}

BENCHMARK(EinMemmemScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RueckverweiseEinerNotiz)->Unit(benchmark::kMillisecond);
BENCHMARK(RueckverweiseEinerQuelle)->Unit(benchmark::kMillisecond);
BENCHMARK(GanzeAuffrischung)->Unit(benchmark::kMillisecond);
BENCHMARK(GanzenTextRendern)->Unit(benchmark::kMillisecond);
BENCHMARK(AbsatzNachEnter)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrosseNotizZeigen)->Args({0, 200})->Args({1, 200})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zt::bench::GuiBenchmarksLaufen(argc, argv); }
