#include "ArtGen.h"

void ArtAddSpritePainters(std::vector<ArtEntry>& raEntries) { (void)raEntries; }
