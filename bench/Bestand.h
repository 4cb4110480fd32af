// The records the benchmarks run on: 100 000 notes of about 120 words and 50 000 sources, made
// of a vocabulary whose word frequencies fall as in real text, with their search texts built.
#pragma once

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "store/Suchtext.h"
#include "store/Tabellen.h"

namespace zt::bench {

// Words made of syllables, some with capitals and umlauts; a word's frequency falls with its
// number, as in real text.
inline std::vector<std::string> Wortschatz(std::mt19937& zufall) {
  // Each word joins 2 to 4 of these 34 syllables, picked at random. Where an entry is split into
  // two adjacent literals, the split stops the hex escape from taking the following letters as
  // more hex digits; the compiler joins the two parts back into one entry.
  const char* silben[] = {"ge",
                          "schich",
                          "te",
                          "wirt",
                          "schaft",
                          "kli",
                          "ma",
                          "po",
                          "li",
                          "tik",
                          "for",
                          "schung",
                          "ver",
                          "fas",
                          "sung",
                          "recht",
                          "\xC3\xBC"
                          "ber",
                          "staat",
                          "kul",
                          "tur",
                          "ar",
                          "beit",
                          "markt",
                          "theo",
                          "rie",
                          "me",
                          "tho",
                          "de",
                          "kon",
                          "flikt",
                          "zeit",
                          "raum",
                          "b\xC3\xB6",
                          "gen"};
  std::vector<std::string> w;
  // The words are drawn at random, so the 20 000 entries can hold the same word more than once.
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    int n = 2 + static_cast<int>(zufall() % 3);
    for (int k = 0; k < n; ++k) s += silben[zufall() % std::size(silben)];
    // One word in four has its first byte raised to a capital by subtracting 32, but only when
    // that byte is a to z. For example, 'k' (107) becomes 'K' (75). A word that starts with a
    // multi-byte syllable is left as it is, because the comparison gives 0.
    if (zufall() % 4 == 0) s[0] = static_cast<char>(s[0] - 32 * (s[0] >= 'a' && s[0] <= 'z'));
    w.push_back(s);
  }
  return w;
}

// Holds only the vocabulary. The records themselves go into the global Notizen and Literatur
// tables.
struct Daten {
  std::vector<std::string> worte;
};

// 100 000 notes of about 120 words and 50 000 sources, with their search texts.
inline const Daten& DatenAufbauen() {
  // These are function-local statics, so the data is built on the first call only. Every later
  // call returns the same object at once.
  static Daten d;
  static bool fertig = false;
  if (fertig) return d;
  fertig = true;
  // The fixed seed gives every run the same vocabulary and the same records.
  std::mt19937 zufall(11);
  d.worte = Wortschatz(zufall);
  // Index k has probability 0.002·0.998^k, with a mean of about 499. Low-numbered words therefore
  // fill most of the text, and the modulo keeps any rare large index inside the vocabulary.
  std::geometric_distribution<int> haeufigkeit(0.002);
  auto wort = [&]() -> const std::string& {
    return d.worte[static_cast<std::size_t>(haeufigkeit(zufall)) % d.worte.size()];
  };
  // Joins n words with spaces and puts ". " before the 12th, 24th and later words. With n of 0 it
  // returns an empty string.
  auto satz = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i) s += (i % 12 == 0) ? ". " : " ";
      s += wort();
    }
    return s;
  };
  // Notes take rows 51 to 100 050 and sources rows 1 to 50 000, so all of them fit within 101 000
  // rows.
  TabellenEinrichten(101000);
  AnzahlNotizen = 100000;
  AnzahlLiteratur = 50000;
  for (int i = 0; i < 100000; ++i) {
    int z = 51 + i;
    Notizen(z, notiz::nummer) = std::to_string(i + 1);
    Notizen(z, notiz::titel) = satz(4);
    // The content is 80 to 159 words long. Every 5000th note (i = 0, 5000, …, 20 notes in all)
    // also ends in " #pin#".
    Notizen(z, notiz::inhalt) = satz(80 + static_cast<int>(zufall() % 80)) + (i % 5000 == 0 ? " #pin#" : "");
    // For i = 42 this gives "2025" + "10000042". The number has 8 digits for every i used here, so
    // substr keeps all of it.
    Notizen(z, notiz::datum) = "2025" + std::to_string(10000000 + i).substr(0, 8);
  }
  for (int i = 0; i < 50000; ++i) {
    int z = 1 + i;
    Literatur(z, lit::Id) = std::to_string(i + 1);
    Literatur(z, lit::Titel) = satz(8);
    // Between 0 and 39 words, so some annotations are empty.
    Literatur(z, lit::Anmerkung) = satz(static_cast<int>(zufall() % 40));
    Literatur(z, lit::Erstautor) = wort();
    Literatur(z, lit::Autor) = wort() + ", " + wort();
    Literatur(z, lit::Jahr) = std::to_string(1950 + i % 75);
    Literatur(z, lit::Verlag) = satz(2);
    Literatur(z, lit::Bearbeitung) = "2024" + std::to_string(10000000 + i).substr(0, 8);
  }
  // Progress is set back to 0 so the build covers every row up to Kapazitaet.
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  return d;
}

}  // namespace zt::bench
