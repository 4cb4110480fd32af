// The print command of the settings page and the outline as the print reads it.
#pragma once

#include <vector>

#include "citations/Druck.h"

class QTreeView;

namespace zt {

// The nodes of an outline tree in tree order with their depth; none for no tree.
std::vector<GliederungsKnoten> GliederungsKnotenLesen(const QTreeView* baum);

}  // namespace zt
