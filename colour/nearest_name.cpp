#include "colour/nearest_name.h"

#include <span>
#include <vector>

#include "colour/colour_spaces.h"
#include "colour/japanese_colours.h"
#include "colour/named_colours.h"

namespace quorvel::colour {

namespace {

// A list with the OKLab of each entry worked out once, so that a search only measures.
class NameSearch {
public:
    explicit NameSearch(std::span<const NamedColour> names) : names_(names) {
        oklab_.reserve(names.size());
        for (const NamedColour& entry : names) {
            oklab_.push_back(OklabOfColour(ColourOf(entry)));
        }
    }

    NearestName Nearest(ColourValue value) const {
        if (!IsColourValue(value) || names_.empty()) {
            return {};
        }
        const Oklab wanted = OklabOfColour(value);
        std::size_t nearest = 0;
        double nearestDistance = DeltaEOk(wanted, oklab_[0]);
        for (std::size_t i = 1; i < oklab_.size() && nearestDistance > 0; ++i) {
            // Strictly nearer only, so that of equals the list's first stays.
            if (const double distance = DeltaEOk(wanted, oklab_[i]); distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
        return {names_[nearest].name, ColourOf(names_[nearest]) == value};
    }

private:
    std::span<const NamedColour> names_;
    std::vector<Oklab> oklab_;
};

}  // namespace

NearestName NearestCssName(ColourValue value) {
    static const NameSearch search(CssColourNames());
    return search.Nearest(value);
}

NearestName NearestJapaneseName(ColourValue value) {
    static const NameSearch search(JapaneseColourNames());
    return search.Nearest(value);
}

}  // namespace quorvel::colour
