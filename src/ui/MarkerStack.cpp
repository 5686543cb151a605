#include "ui/MarkerStack.h"

#include <algorithm>
#include <numeric>

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

using platform::ui::Rect;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// Stacks one column from the top down, each marker `gap` below the one before. With each top moved
// up by the heights above it, the order becomes "never higher than the one before", and the tops
// nearest the wanted ones (least squares) are the pooled means of the runs that break it, clipped to
// what keeps the column in the room.
void StackColumn(std::vector<Rect>& column, const Rect& room, float gap) {
    std::vector<float> above(column.size());
    float stacked = 0;
    for (size_t i = 0; i < column.size(); ++i) {
        above[i] = stacked;
        stacked += column[i].height + gap;
    }
    struct Run {
        float sum;
        int count;
        float mean() const { return sum / static_cast<float>(count); }
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < column.size(); ++i) {
        runs.push_back({column[i].yMax() + above[i], 1});
        while (runs.size() > 1 && runs[runs.size() - 2].mean() < runs.back().mean()) {
            runs[runs.size() - 2].sum += runs.back().sum;
            runs[runs.size() - 2].count += runs.back().count;
            runs.pop_back();
        }
    }
    const float highest = room.yMax();
    const float lowest = room.yMin() + above.back() + column.back().height;
    size_t i = 0;
    for (const Run& run : runs)
        for (int k = 0; k < run.count; ++k, ++i) {
            const float top = std::max(lowest, std::min(run.mean(), highest)) - above[i];
            column[i].y = top - column[i].height;
        }
}

}  // namespace

std::vector<Rect> StackMarkers(const std::vector<Rect>& wanted, const Rect& room, float gap) {
    std::vector<Rect> placed = wanted;
    for (Rect& r : placed) r.x = Clamp(r.x, room.xMin(), std::max(room.xMin(), room.xMax() - r.width));

    // Columns: markers whose spans across the screen meet, directly or through others.
    std::vector<size_t> group(placed.size());
    std::iota(group.begin(), group.end(), 0);
    auto find = [&](size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].xMin() < placed[j].xMax() && placed[j].xMin() < placed[i].xMax()) group[find(j)] = find(i);

    for (size_t g = 0; g < placed.size(); ++g) {
        if (find(g) != g) continue;
        std::vector<size_t> members;
        float widest = 0, left = room.xMax(), right = room.xMin();
        for (size_t i = 0; i < placed.size(); ++i)
            if (find(i) == g) {
                members.push_back(i);
                widest = std::max(widest, placed[i].width);
                left = std::min(left, placed[i].xMin());
                right = std::max(right, placed[i].xMax());
            }
        // Further columns step towards the middle of the screen, where there is more room.
        const float step = (left + right) / 2 > room.center().x ? -(widest + gap) : widest + gap;
        size_t next = 0;
        for (int c = 0; next < members.size(); ++c) {
            std::vector<Rect> column;
            std::vector<size_t> at;
            float height = 0;
            while (next < members.size() && (column.empty() || height + placed[members[next]].height <= room.height)) {
                Rect r = placed[members[next]];
                r.x = Clamp(r.x + step * static_cast<float>(c), room.xMin(), std::max(room.xMin(), room.xMax() - r.width));
                height += r.height + gap;
                column.push_back(r);
                at.push_back(members[next++]);
            }
            StackColumn(column, room, gap);
            for (size_t k = 0; k < at.size(); ++k) placed[at[k]] = column[k];
        }
    }
    return placed;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
