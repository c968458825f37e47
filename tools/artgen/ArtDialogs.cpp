#include "ArtGen.h"

void ArtAddDialogPainters(std::vector<ArtEntry>& raEntries) { (void)raEntries; }
