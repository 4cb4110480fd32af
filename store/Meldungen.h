// Telling, asking and waiting: the six small routines through which the program talks to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace zt {

bool Meldung(const std::string& text);
void TitelMeldung(const std::string& text, int sekunden);
bool NachrichtenVerarbeiten();
// The retry wait of about one second before the second attempt of a failed file operation.
bool Warten();
// "Ja" is the default; only "Ja" counts as yes, closing counts as no.
bool FrageJa(const std::string& frage);
// "Nein" is the default; "Ja" and closing count as yes, "Nein" as no. A question that could not be
// shown is no answer and counts as no.
bool FrageJaStandard(const std::string& frage);

// An error that ends the current operation and reaches the user through the standard error report.
struct Fehler : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zt
