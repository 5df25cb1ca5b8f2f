#include "AppcastItem.h"

bool AppcastItem::isComplete() const
{
    return !buildVersion.isEmpty() && enclosureUrl.isValid() && length > 0 && !edSignature.isEmpty();
}
