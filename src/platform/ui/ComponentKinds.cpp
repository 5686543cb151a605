/*
 * Works out which UI types a component is, as a bit mask, and stores the mask under the
 * component's type in an open-addressing hash table. Add runs the dynamic_casts and grows the
 * table when needed; Put then finds a free slot.
 */
#include "platform/ui/ComponentKinds.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui::kind {

namespace {

template <class T>
uint32_t Bit(const Component& c) {
    return dynamic_cast<const T*>(&c) ? of<T> : 0;
}

uint32_t Classify(const Component& c) {
    return Bit<RectTransform>(c) | Bit<Canvas>(c) | Bit<CanvasGroup>(c) | Bit<Graphic>(c) | Bit<Image>(c) |
           Bit<Text>(c) | Bit<RectMask2D>(c) | Bit<Selectable>(c) | Bit<LayoutGroup>(c) |
           Bit<ContentSizeFitter>(c) | Bit<LayoutElement>(c) | Bit<IPointerClickHandler>(c) |
           Bit<IPointerDownHandler>(c) | Bit<IDragHandler>(c) | Bit<IScrollHandler>(c);
}

}  // namespace

void Table::Put(std::vector<Entry>& slots, const Entry& e) {
    size_t mask = slots.size() - 1;
    // Linear probing: the mask wraps the index, which needs a power-of-two size, and the loop ends
    // only at an empty slot.
    size_t i = Slot(e.type, mask);
    while (slots[i].type) i = (i + 1) & mask;
    slots[i] = e;
}

uint32_t Table::Add(const std::type_info* type, const Component& c) {
    // Kept at most half full, so probes stay short.
    if ((used_ + 1) * 2 > slots_.size()) {
        // With 64 slots, the 33rd type gives 66 > 64 and doubles the table to 128.
        std::vector<Entry> grown(slots_.empty() ? 64 : slots_.size() * 2);
        for (const Entry& e : slots_)
            if (e.type) Put(grown, e);
        slots_ = std::move(grown);
        // The old buffer is gone, so the cached pointer and mask must follow.
        first_ = slots_.data();
        mask_ = slots_.size() - 1;
    }
    uint32_t kinds = Classify(c);
    // Put does not look for duplicates, so adding a type twice would take two slots.
    Put(slots_, {type, kinds});
    ++used_;
    return kinds;
}

}  // namespace platform::ui::kind
