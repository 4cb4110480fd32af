// The print command of the settings page and the outline as the print reads it.
#pragma once

#include <vector>

#include "citations/Druck.h"

class QTreeWidget;

namespace zt {

// The nodes of an outline tree in tree order with their depth; none for no tree.
std::vector<GliederungsKnoten> GliederungsKnotenLesen(const QTreeWidget* baum);

}  // namespace zt
