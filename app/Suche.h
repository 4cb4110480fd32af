// The full-text search of the main window: the search field `SuchEingabe`, show-all (`Alles`),
// the keys of the search field and the list options "A-Z", "Details" and "nur markierte". The
// query language and the scan over the tables are in store/Volltextsuche.h.
#pragma once

namespace zt {

class TFenster;

// Connects the controls of the search page to their handlers (call once, from the constructor).
void ListeUndSucheVerbinden(TFenster& f);

}  // namespace zt
