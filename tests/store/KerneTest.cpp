#include "store/Kerne.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt {
namespace {

// A piece that throws on a helper thread, or on the calling one, reaches the caller once every
// thread is done (before, the process ended); with several, that of the lowest piece, as one thread
// going through the pieces in order would have thrown it.
TEST(ZeilenAufKerne, WasEinStueckWirftErreichtDenAufrufer) {
  const struct {
    std::vector<int> werfen;  // the pieces that throw
    unsigned faeden;
    int erwartet;
  } faelle[] = {
      {{5}, 4, 5}, {{0}, 4, 0}, {{7, 2, 13}, 4, 2}, {{6, 3}, 3, 3}, {{9}, 1, 9}, {{19}, 0, 19},
  };
  for (const auto& f : faelle) {
    std::vector<std::atomic<int>> erledigt(20);
    try {
      ZeilenAufKerne(
          1, 200, 10,
          [&](int stueck, int, int) {
            for (int w : f.werfen)
              if (w == stueck) throw std::runtime_error(std::to_string(stueck));
            ++erledigt[static_cast<std::size_t>(stueck)];
          },
          f.faeden);
      ADD_FAILURE() << "nichts geworfen, Faeden " << f.faeden;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), std::to_string(f.erwartet)) << "Faeden " << f.faeden;
    }
    // Every piece below the lowest that threw was done, and each at most once.
    for (int s = 0; s < 20; ++s) {
      EXPECT_LE(erledigt[static_cast<std::size_t>(s)].load(), 1);
      if (s < f.erwartet) {
        EXPECT_EQ(erledigt[static_cast<std::size_t>(s)].load(), 1) << s;
      }
    }
  }
}

}  // namespace
}  // namespace zt
