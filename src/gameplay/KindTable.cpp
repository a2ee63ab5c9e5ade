/*
 * Finds a kind in the table and turns it and an image position into a resource path.
 */
#include "gameplay/KindTable.h"

#include <string>

const ObjectKind& KindByNumber(int number) {
    // Kind 1 sits at index 0. Callers must pass 1 to 35; nothing is checked here.
    return kKindTable[static_cast<std::size_t>(number - 1)];
}

int KindImageCount(const ObjectKind& kind) {
    const ImageGroup& group = ResourceCatalogue::Image(kind.image);
    return kind.member != 0 || group.count == 0 ? 1 : group.count;
}

std::string KindImagePath(const ObjectKind& kind, int position) {
    const ImageGroup& group = ResourceCatalogue::Image(kind.image);
    if (kind.member != 0) {
        return ResourceCatalogue::MemberPath(group, kind.member);
    }
    if (group.count == 0) {
        return std::string(group.path);
    }
    // Series members are numbered from group.first, positions from 0.
    return ResourceCatalogue::MemberPath(group, group.first + position);
}
