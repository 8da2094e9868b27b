/*
 * Places child rectangles in a grid and works out the size that grid needs. Update compares a
 * snapshot of settings, own size and child handles with the last one and calls Rebuild when they
 * differ. Rebuild lets an enabled FitToGrid resize the object first, because the cell counts and
 * the alignment both depend on that size. FitToGrid in turn asks PreferredSize, which must work
 * before the final size is known.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds up for non-negative counts: 7 children by 3 gives 9 / 3 = 3 lines. A divisor of zero or
// less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

/// How many cells of `cell` with `gap` between them fit in `length` (at least one).
int CellsThatFit(float length, float cell, float gap) {
  const float step = cell + gap;
  if (step <= 0) return 1;
  // The last cell needs no gap after it, so one gap is added to the length: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding error from dropping a cell
  // that fits exactly.
  return std::max(1, static_cast<int>(std::floor((length + gap + 1e-3f) / step)));
}

/// Horizontal and vertical shares of the free space put before the block of cells.
Vec2 AlignmentShares(Alignment a) {
  const int i = static_cast<int>(a);
  // Depends on Alignment listing three values per row, top row first: MiddleRight is 5, which
  // gives shares of 1 and 0.5.
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

std::vector<GameObject*> GridLayout::LayoutChildren() const {
  std::vector<GameObject*> out;
  for (const auto& child : gameObject()->Children()) {
    if (child->ActiveSelf() && !child->IsDestroyed()) out.push_back(child.get());
  }
  return out;
}

Vec2 GridLayout::OwnSize() const {
  const UiGeometry g = ComputeGeometry(gameObject());
  if (g.valid) return g.size;
  return gameObject()->HasRect() ? gameObject()->RectOrNull()->size : Vec2{0, 0};
}

GridLayout::Grid GridLayout::CountsFor(int n, Vec2 size) const {
  if (n <= 0) return {};
  const int fixed = std::max(1, constraintCount);
  if (startAxis == Axis::Horizontal) {
    // Rows fill first: `perRow` cells, then the next row.
    int perRow = 1;
    switch (constraint) {
      case Constraint::FixedColumnCount: perRow = fixed; break;
      case Constraint::FixedRowCount: perRow = CeilDiv(n, fixed); break;
      case Constraint::Flexible:
        perRow = CellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
        break;
    }
    // Clamped to the children present, so a part-filled single row is aligned by the cells it
    // really has.
    return {std::min(perRow, n), CeilDiv(n, perRow)};
  }
  int perColumn = 1;
  switch (constraint) {
    case Constraint::FixedRowCount: perColumn = fixed; break;
    case Constraint::FixedColumnCount: perColumn = CeilDiv(n, fixed); break;
    case Constraint::Flexible:
      perColumn = CellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
      break;
  }
  return {CeilDiv(n, perColumn), std::min(perColumn, n)};
}

GridLayout::Grid GridLayout::CellCounts() const {
  return CountsFor(static_cast<int>(LayoutChildren().size()), OwnSize());
}

Vec2 GridLayout::PreferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  const int fixed = std::max(1, constraintCount);
  int columns = 0, rows = 0;
  if (n > 0) {
    switch (constraint) {
      case Constraint::FixedColumnCount:
        columns = fixed;
        rows = CeilDiv(n, columns);
        break;
      case Constraint::FixedRowCount:
        rows = fixed;
        columns = CeilDiv(n, rows);
        break;
      case Constraint::Flexible: {
        const float width = OwnSize().x - padding.left - padding.right;
        // Without room for one cell, the columns come from the square root: 10 children give 4
        // columns and 3 rows.
        columns = width >= cellSize.x && cellSize.x > 0
                      ? std::min(n, CellsThatFit(width, cellSize.x, spacing.x))
                      : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        rows = CeilDiv(n, columns);
        break;
      }
    }
  }
  auto length = [](int count, float cell, float gap) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
  };
  return {padding.left + padding.right + length(columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + length(rows, cellSize.y, spacing.y)};
}

GridLayout::Settings GridLayout::Current() const {
  Settings s{padding,        cellSize,       spacing,    OwnSize(),       startCorner,
             startAxis,      childAlignment, constraint, constraintCount, {}};
  for (GameObject* c : LayoutChildren()) {
    const Handle h = c->GetHandle();
    // The generation fills the upper half, so handles that share an index but differ in generation
    // still count as a change.
    s.children.push_back(static_cast<uint64_t>(h.generation) << 32 | h.index);
  }
  return s;
}

void GridLayout::Rebuild() {
  if (auto* fitter = gameObject()->GetComponent<FitToGrid>(); fitter && fitter->enabled()) fitter->Apply();
  const std::vector<GameObject*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  const Vec2 size = OwnSize();
  const Grid grid = CountsFor(n, size);
  const bool rowsFirst = startAxis == Axis::Horizontal;
  const int perLine = rowsFirst ? std::max(1, grid.columns) : std::max(1, grid.rows);

  // The block of cells, placed in the padded area by the alignment; y counts down from the top.
  const Vec2 block{grid.columns * cellSize.x + std::max(0, grid.columns - 1) * spacing.x,
                   grid.rows * cellSize.y + std::max(0, grid.rows - 1) * spacing.y};
  // Negative when the block is larger than the padded area; centred cells then stick out equally
  // on both sides.
  const Vec2 free{size.x - padding.left - padding.right - block.x, size.y - padding.top - padding.bottom - block.y};
  const Vec2 share = AlignmentShares(childAlignment);
  const Vec2 origin{padding.left + free.x * share.x, padding.top + free.y * share.y};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int column = rowsFirst ? i % perLine : i / perLine;
    int row = rowsFirst ? i / perLine : i % perLine;
    // Mirrored within the block: of 3 columns, 0 becomes 2, so an unfilled row leaves its hole on
    // the left.
    if (fromRight) column = grid.columns - 1 - column;
    if (fromBottom) row = grid.rows - 1 - row;
    const float left = origin.x + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float top = origin.y + static_cast<float>(row) * (cellSize.y + spacing.y);
    RectTransform& r = children[static_cast<size_t>(i)]->Rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.size = cellSize;
    // The position is that of the pivot, measured from the top-left anchor with y upwards. A 100
    // by 100 cell at left 110, top 0 with a centred pivot gets (160, -50).
    r.anchoredPosition = {left + r.pivot.x * cellSize.x, -(top + (1 - r.pivot.y) * cellSize.y)};
  }
  // Taken last so it holds the size the fitter set; an earlier snapshot would differ at the next
  // Update. Child positions are not in it, so moving a child by hand does not trigger a layout.
  m_last = Current();
  m_built = true;
  m_dirty = false;
}

void GridLayout::Update() {
  // The flags are tested first, so m_last is not compared until a Rebuild has filled it.
  if (m_dirty || !m_built || !(Current() == m_last)) Rebuild();
}

void FitToGrid::Apply() {
  auto* grid = gameObject()->GetComponent<GridLayout>();
  if (!grid) return;
  const Vec2 preferred = grid->PreferredSize();
  RectTransform& r = gameObject()->Rect();
  Vec2 parentSize{0, 0};
  if (GameObject* parent = gameObject()->Parent()) {
    const UiGeometry pg = ComputeGeometry(parent);
    if (pg.valid) parentSize = pg.size;
  }
  // Anchors that are apart already add their share of the parent: for 500 needed in a parent of
  // 400 with anchors 0 and 1, the size becomes 100.
  if (width) r.size.x = preferred.x - (r.anchorMax.x - r.anchorMin.x) * parentSize.x;
  if (height) r.size.y = preferred.y - (r.anchorMax.y - r.anchorMin.y) * parentSize.y;
}

}  // namespace engine
