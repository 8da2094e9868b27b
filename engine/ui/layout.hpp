#pragma once
/// Automatic layout of UI children: a grid of equal cells, and a fitter that sizes an object to
/// what its grid needs (so a scroll view knows how long its list is).
///
/// A grid places the RectTransforms of its active children (in child order): each child gets the
/// cell size and is anchored at the grid's top-left corner; its pivot is kept. It lays out again
/// in its Update whenever its children, its own size or its settings changed since the last time,
/// and at once on Rebuild().
#include <cstdint>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

/// Space kept free inside the rectangle's edges, canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};

/// Where a block of cells sits in a rectangle bigger than it.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class GridLayout : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  /// The direction cells fill first: rows (Horizontal) or columns (Vertical).
  enum class Axis { Horizontal, Vertical };
  enum class Constraint {
    Flexible,          ///< as many columns and rows as fit in the rectangle
    FixedColumnCount,  ///< `constraintCount` columns, as many rows as needed
    FixedRowCount,     ///< `constraintCount` rows, as many columns as needed
  };

  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// The corner the first child goes in.
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Alignment childAlignment = Alignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// Lays the children out now (and sizes this object first when it has a FitToGrid).
  void Rebuild();
  /// Lays out again at the next Update even when nothing seems to have changed.
  void SetDirty() { m_dirty = true; }

  /// Columns and rows the current children take.
  struct Grid {
    int columns = 0, rows = 0;
  };
  Grid CellCounts() const;
  /// The size the grid needs for its active children, padding included. A flexible grid keeps
  /// its current width (or, while it has none, takes a square-ish block).
  Vec2 PreferredSize() const;

  void Start() override { Rebuild(); }
  void Update() override;

 private:
  struct Settings {
    Padding padding;
    Vec2 cellSize, spacing, size;
    Corner startCorner;
    Axis startAxis;
    Alignment childAlignment;
    Constraint constraint;
    int constraintCount;
    std::vector<uint64_t> children;  ///< handles of the active children, in order
    friend bool operator==(const Settings&, const Settings&) = default;
  };
  Settings Current() const;
  std::vector<GameObject*> LayoutChildren() const;
  Grid CountsFor(int n, Vec2 size) const;
  Vec2 OwnSize() const;

  Settings m_last;
  bool m_built = false;
  bool m_dirty = true;
};

/// Sizes its object's rectangle to what a grid layout on the same object needs, along the axes
/// asked for. The grid applies it before laying out, so the children land in the new size.
/// Along a fitted axis the object's own anchors should not stretch; if they do, the size is the
/// amount added to the stretch, which makes the whole width what the grid needs.
class FitToGrid : public Component {
 public:
  bool width = false;
  bool height = true;

  /// Sets the size now from the grid on this object (nothing without one).
  void Apply();
};

}  // namespace engine
