#include "Selectable.h"

Selectable::Selectable()
{
    // Create the shared pointer now, so that threads taking their first weak
    // reference later never race on its lazy creation.
    masterReference.getSharedPointer (this);
}

Selectable::~Selectable()
{
    masterReference.clear();
}
