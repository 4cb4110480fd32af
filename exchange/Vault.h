// Markdown vaults: a folder of ".md" files, one a note, with the attachments beside them and
// embedded files written "![[" + name + "]]". The export writes every note and every source into
// Datenpfad + "obsidian" and copies the files of Datenpfad + "files" beside them; the import turns
// the ".md" files of a folder (top level only) into new notes and copies its JPEG, PNG and PDF
// files into Datenpfad + "files", each under a name without blanks (a file link ends at a blank).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

// Every "file://" link of a text as an embed "![[" + name + "]] "; what follows the name is kept.
std::string VaultLinksUmwandeln(std::string_view text);
// The file name of a note (its title) and of the source in row `zeile`, without ".md".
std::string VaultNotizName(std::string_view titel);
std::string VaultQuellenName(int zeile);

struct VaultExport {
  int geschrieben = 0;                      // notes, sources and attachments written
  std::vector<std::string> fehlgeschlagen;  // names of the files that could not be written
  std::vector<std::string> verweise;        // names taken by a symlink (or a folder): left alone
  bool keinOrdner = false;                  // `ordner` is a symlink or no folder: nothing written
};
// Writes the vault into `ordner` (created when missing), which must be a real folder, not a
// symlink to one. Only regular files are written there, each replaced itself and never followed:
// a name that a symlink or anything else holds is listed and left alone. A file that cannot be
// written is listed and the export goes on with the next one.
VaultExport VaultExportieren(const std::string& ordner);

// The text of an imported note: its embeds as file links to the names the files were copied
// under (blanks as "_"), an embed of an unsafe name ("..", an absolute path, a drive) kept as
// text; wiki links "[[...]]" and every other text stay byte for byte.
std::string VaultEmbedsEinlesen(std::string_view text,
                                const std::vector<std::pair<std::string, std::string>>& umbenannt);

struct VaultImport {
  bool gesperrt = false;  // the write lock was refused: nothing was read or changed
  int notizen = 0;
  std::vector<std::string> uebersprungen;                      // identical files already there
  std::vector<std::pair<std::string, std::string>> umbenannt;  // vault name, name used
  std::vector<std::string> nichtKopiert;                       // files that could not be copied
};
// Imports the vault in `ordner` into the tables: the write lock is checked first, a changed
// editor is committed, the attachments are copied without overwriting (a name taken by another
// file gets "_2", "_3", ... before its ending), every note gets a free
// row and a new number, then the note table is sorted and the search texts are built.
VaultImport VaultImportieren(const std::string& ordner);

}  // namespace zt
