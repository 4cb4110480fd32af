// Work over table rows on all cores.
#pragma once

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zt {

// Runs arbeit(stueck, a, b) over the rows von to bis cut into pieces of `stueckzeilen` rows (piece
// `stueck` holds rows a to b), on `faeden` threads (0: as many as there are cores), but no more
// than there are pieces; thread k takes the pieces k, k + n, k + 2n, ... so that the rows spread
// evenly. The pieces are independent of each other; which thread runs one does not change what it
// does (where a thread cannot be started, this thread runs its pieces).
// A piece that throws ends its thread's run; once every thread is done, what the lowest such piece
// threw goes on to the caller, as the same loop on one thread would have thrown it.
template <class Arbeit>
void ZeilenAufKerne(int von, int bis, int stueckzeilen, const Arbeit& arbeit, unsigned faeden = 0) {
  if (bis < von) return;
  const int stuecke = (bis - von) / stueckzeilen + 1;
  if (faeden == 0) faeden = std::thread::hardware_concurrency();
  faeden = std::max(1u, std::min(faeden, static_cast<unsigned>(stuecke)));
  struct Abbruch {
    int stueck = -1;
    std::exception_ptr fehler;
  };
  std::vector<Abbruch> abbrueche(faeden);
  auto faden = [&](unsigned k) {
    int s = static_cast<int>(k);
    try {
      for (; s < stuecke; s += static_cast<int>(faeden)) {
        const int a = von + s * stueckzeilen;
        arbeit(s, a, std::min(bis, a + stueckzeilen - 1));
      }
    } catch (...) {
      abbrueche[k] = {s, std::current_exception()};
    }
  };
  std::vector<std::thread> helfer;
  helfer.reserve(faeden - 1);
  unsigned k = 1;
  try {
    for (; k < faeden; ++k) helfer.emplace_back(faden, k);
  } catch (const std::system_error&) {
    // Where no further thread can be started, this one takes their pieces.
    for (; k < faeden; ++k) faden(k);
  }
  faden(0);
  for (auto& h : helfer) h.join();
  const Abbruch* erster = nullptr;
  for (const Abbruch& a : abbrueche)
    if (a.fehler && (!erster || a.stueck < erster->stueck)) erster = &a;
  if (erster) std::rethrow_exception(erster->fehler);
}

// One job on a second thread; what it throws is kept for the caller instead of ending the process.
class Nebenlauf {
 public:
  // Throws std::system_error when no thread can be started.
  // Neither copied nor moved, so no move constructor is hidden.
  template <class F>
  explicit Nebenlauf(F&& job)  // NOLINT(bugprone-forwarding-reference-overload)
      : faden_([this, job = std::forward<F>(job)]() mutable {
          try {
            job();
          } catch (...) {
            fehler_ = std::current_exception();
          }
        }) {}
  Nebenlauf(const Nebenlauf&) = delete;
  Nebenlauf& operator=(const Nebenlauf&) = delete;
  ~Nebenlauf() { warten(); }

  // Waits for the job; what it threw, or nothing.
  std::exception_ptr warten() {
    if (faden_.joinable()) faden_.join();
    return fehler_;
  }

 private:
  std::exception_ptr fehler_;
  std::thread faden_;  // started last, once the other members exist
};

// Starts the job on a second thread; nothing when no thread can be started.
template <class F>
void NebenherStarten(std::optional<Nebenlauf>& lauf, F&& job) {
  try {
    lauf.emplace(std::forward<F>(job));
  } catch (const std::system_error&) {
    lauf.reset();
  }
}

// The number of pieces ZeilenAufKerne cuts the rows von to bis into.
inline int ZeilenStuecke(int von, int bis, int stueckzeilen) { return bis < von ? 0 : (bis - von) / stueckzeilen + 1; }

}  // namespace zt
