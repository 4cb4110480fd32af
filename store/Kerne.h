// Work over table rows on all cores.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace zt {

// Runs arbeit(stueck, a, b) over the rows von to bis cut into pieces of `stueckzeilen` rows (piece
// `stueck` holds rows a to b), on `faeden` threads (0: as many as there are cores), but no more
// than there are pieces; thread k takes the pieces k, k + n, k + 2n, ... so that the rows spread
// evenly. The pieces are independent of each other; which thread runs one does not change what it
// does.
template <class Arbeit>
void ZeilenAufKerne(int von, int bis, int stueckzeilen, const Arbeit& arbeit, unsigned faeden = 0) {
  if (bis < von) return;
  const int stuecke = (bis - von) / stueckzeilen + 1;
  if (faeden == 0) faeden = std::thread::hardware_concurrency();
  faeden = std::max(1u, std::min(faeden, static_cast<unsigned>(stuecke)));
  auto faden = [&](unsigned k) {
    for (int s = static_cast<int>(k); s < stuecke; s += static_cast<int>(faeden)) {
      const int a = von + s * stueckzeilen;
      arbeit(s, a, std::min(bis, a + stueckzeilen - 1));
    }
  };
  std::vector<std::thread> helfer;
  helfer.reserve(faeden - 1);
  for (unsigned k = 1; k < faeden; ++k) helfer.emplace_back(faden, k);
  faden(0);
  for (auto& h : helfer) h.join();
}

// The number of pieces ZeilenAufKerne cuts the rows von to bis into.
inline int ZeilenStuecke(int von, int bis, int stueckzeilen) { return bis < von ? 0 : (bis - von) / stueckzeilen + 1; }

}  // namespace zt
