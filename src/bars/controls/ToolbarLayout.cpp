#include "bars/controls/ToolbarLayout.h"

#include <algorithm>

namespace lindora {

ToolbarLayout::Line ToolbarLayout::singleLine(const std::vector<Item>& items, int available, int separator) {
    Line line;
    bool first = true;
    for (const Item& item : items) {
        const int s = item.beginGroup && !first ? separator : 0;
        if (!first && line.length + s + item.length > available) {
            line.allFit = false;
            break;
        }
        line.length += s + item.length;
        line.thickness = std::max(line.thickness, item.thickness);
        first = false;
    }
    return line;
}

ToolbarLayout::Wrapped ToolbarLayout::wrap(const std::vector<Item>& items, int lineLength, int separator) {
    Wrapped out;
    out.breakBefore.assign(items.size(), false);
    int pos = 0, lineThickness = 0, finished = 0;
    // The last group start on the current line, with the line's extent before it.
    int groupStart = -1, posBeforeGroup = 0, thicknessBeforeGroup = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Item* item = &items[static_cast<std::size_t>(i)];
        const int s = item->beginGroup && pos > 0 ? separator : 0;
        if (pos > 0 && pos + s + item->length > lineLength) {
            // A group start that does not fit breaks before itself: the groups before it are
            // whole and stay. Otherwise the line breaks before its last group start, so that
            // the group goes down whole.
            if (s == 0 && groupStart >= 0) {
                pos = posBeforeGroup;
                lineThickness = thicknessBeforeGroup;
                i = groupStart;
                item = &items[static_cast<std::size_t>(i)];
            }
            finished += lineThickness + (item->beginGroup ? separator : 0);
            out.longest = std::max(out.longest, pos);
            pos = item->length;
            lineThickness = item->thickness;
            groupStart = -1;
            out.breakBefore[static_cast<std::size_t>(i)] = true;
            continue;
        }
        if (s > 0) {
            groupStart = i;
            posBeforeGroup = pos;
            thicknessBeforeGroup = lineThickness;
        }
        pos += s + item->length;
        lineThickness = std::max(lineThickness, item->thickness);
    }
    out.longest = std::max(out.longest, pos);
    out.thickness = finished + lineThickness;
    return out;
}

ToolbarLayout::Placed ToolbarLayout::place(const std::vector<Item>& items, const std::vector<bool>& breakBefore,
                                           const Shape& shape) {
    Placed out;
    out.rects.assign(items.size(), Rect());
    out.lastInRow.assign(items.size(), false);
    out.separators.assign(items.size(), Rect());
    const bool horz = shape.horizontal, multi = shape.multiLine;
    const int clientLength = horz ? shape.client.cx : shape.client.cy;
    const int clientThickness = horz ? shape.client.cy : shape.client.cx;
    const int lineLength = clientLength - (shape.mark ? MarkWidth : 0);
    out.lineLength = lineLength;
    int pos = 0, offset = 0, lineThickness = multi ? 0 : clientThickness;
    std::size_t first = 0;
    int lastPlaced = -1;

    // Items on a finished line are centred across it.
    auto centreLine = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            Rect& r = out.rects[k];
            if (r.isEmpty()) continue;
            const int d = (lineThickness - (horz ? r.height() : r.width())) / 2;
            r = horz ? r.translated(0, d) : r.translated(-d, 0);
        }
    };

    std::size_t i = 0;
    for (; i < items.size(); ++i) {
        const Item& item = items[i];
        int s = item.beginGroup && pos > 0 ? shape.separator : 0;
        const bool breaks = i < breakBefore.size() && breakBefore[i];
        if ((pos > 0 && pos + s + item.length > lineLength) || (multi && breaks && i > 0)) {
            if (!multi) {
                out.cut = true;
                break;
            }
            if (lastPlaced >= 0) out.lastInRow[static_cast<std::size_t>(lastPlaced)] = true;
            centreLine(first, i);
            first = i;
            offset += lineThickness + s;
            pos = 0;
            s = 0;
            lineThickness = 0;
        }
        Rect r;
        if (multi) {
            r = horz ? Rect(Point(pos + s, offset), Size(item.length, item.thickness))
                     : Rect(Point(shape.client.cx - offset - item.thickness, pos + s), Size(item.thickness, item.length));
        } else {
            r = horz ? Rect(Point(pos + s, (lineThickness - item.thickness) / 2), Size(item.length, item.thickness))
                     : Rect(Point((lineThickness - item.thickness) / 2, pos + s), Size(item.thickness, item.length));
        }
        const int end = horz ? r.right : r.bottom;
        int shift = 0;
        if (item.align == iaCenter) shift = (lineLength - end) / 2;
        else if (item.align == iaRight) shift = lineLength - end;
        if (shift > 0) r = horz ? r.translated(shift, 0) : r.translated(0, shift);
        if (item.align == iaClient && lineLength > end) {
            if (horz) r.right = lineLength;
            else r.bottom = lineLength;
        }
        out.rects[i] = r;
        lastPlaced = static_cast<int>(i);
        if (item.align != iaLeft) {
            pos = lineLength;
            if (i + 1 < items.size()) out.alignedBeforeEnd = true;
        } else {
            pos += s + item.length;
        }
        if (multi) lineThickness = std::max(lineThickness, item.thickness);
    }
    if (lastPlaced >= 0) out.lastInRow[static_cast<std::size_t>(lastPlaced)] = true;
    if (multi) centreLine(first, std::min(i, items.size()));
    // A group that starts a line after the first has its separator across the bar.
    if (multi)
        for (std::size_t k = 1; k < items.size(); ++k)
            if (items[k].beginGroup && !out.rects[k].isEmpty() &&
                (horz ? out.rects[k].left == 0 && out.rects[k].top > 0
                      : out.rects[k].top == 0 && out.rects[k].right < shape.client.cx))
                out.separators[k] = lineSeparator(out.rects[k], shape.client, horz, shape.separator, shape.mark);
    return out;
}

Rect ToolbarLayout::lineSeparator(const Rect& item, Size client, bool horizontal, int separator, bool mark) {
    const int markWidth = mark ? MarkWidth : 0;
    return horizontal ? Rect(0, item.top - separator, client.cx - markWidth, item.top)
                      : Rect(item.right, 0, item.right + separator, client.cy - markWidth);
}

Rect ToolbarLayout::markRect(Size client, bool horizontal) {
    return horizontal ? Rect(client.cx - MarkWidth, 0, client.cx, client.cy)
                      : Rect(0, client.cy - MarkWidth, client.cx, client.cy);
}

}  // namespace lindora
