#include "ArtGen.h"

void ArtAddPanelPainters(std::vector<ArtEntry>& raEntries) { (void)raEntries; }
