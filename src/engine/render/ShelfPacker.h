#pragma once
// ShelfPacker: places small rectangles on a square page, row by row.

namespace lb {

/// Fills a `size` x `size` page with rectangles in shelves: each is put to the right of the
/// last on the current shelf, or on a new shelf below when it does not fit there. Nothing is
/// ever freed; a page is emptied as a whole.
class ShelfPacker {
public:
    explicit ShelfPacker(int size) : m_size(size) {}
    /// A place for `w` x `h` in (`x`, `y`); false when the page has no room for it.
    bool Place(int w, int h, int& x, int& y) {
        if (w <= 0 || h <= 0 || w > m_size || h > m_size)
            return false;
        if (m_x + w > m_size) {  // a new shelf
            m_top += m_shelf;
            m_x = m_shelf = 0;
        }
        if (m_top + h > m_size)
            return false;
        x = m_x, y = m_top;
        m_x += w;
        if (h > m_shelf)
            m_shelf = h;
        return true;
    }
    int size() const { return m_size; }

private:
    int m_size;
    int m_top = 0, m_shelf = 0, m_x = 0;  // the current shelf's top, height and fill
};

}  // namespace lb
