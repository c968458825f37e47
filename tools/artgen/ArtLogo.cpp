#include "ArtGen.h"

void ArtAddLogoPainters(std::vector<ArtEntry>& raEntries) { (void)raEntries; }
