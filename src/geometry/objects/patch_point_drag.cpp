#include "geometry/objects/patch_point_drag.h"

#include "geometry/base/dvec3.h"
#include "geometry/base/model_bounds.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The grid place (row, column) of point k of side `side`'s edge (0 row 0, 1 row 3,
// 2 column 0, 3 column 3), and of the inner point next to it.
void edgePlace(int side, int k, int& row, int& column) {
  row = side == 0 ? 0 : side == 1 ? 3 : k;
  column = side == 2 ? 0 : side == 3 ? 3 : k;
}
void innerPlace(int side, int k, int& row, int& column) {
  row = side == 0 ? 1 : side == 1 ? 2 : k;
  column = side == 2 ? 1 : side == 3 ? 2 : k;
}

bool near(const Vec3& a, const Vec3& b, float tolerance) { return length(a - b) <= tolerance; }

double distance(const Vec3& a, const Vec3& b) { return length(toDVec3(a) - toDVec3(b)); }

template <typename List>
bool holds(const List& list, const Vec3* point) {
  return std::any_of(list.begin(), list.end(), [point](const auto& m) { return m.point == point; });
}

}  // namespace

float coincidenceTolerance(const PatchObject& object) {
  const std::deque<Vec3>& points = object.controlPointStore();
  if (points.empty()) return 0.0f;
  Vec3 lo = points.front(), hi = lo;
  for (const Vec3& p : points) {
    lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  return 1e-4f * static_cast<float>(distance(lo, hi));
}

Vec3* patchPoint(const PatchObject& object, const PatchPointRef& ref) {
  if (ref.patch < 0 || static_cast<std::size_t>(ref.patch) >= object.patches.size()) return nullptr;
  if (ref.index < 0 || ref.index > 15) return nullptr;
  return object.patches[static_cast<std::size_t>(ref.patch)]->controlPoint(ref.index / 4, ref.index % 4);
}

std::vector<Vec3*> coincidentPoints(const PatchObject& object, const Vec3& at, float tolerance) {
  std::vector<Vec3*> out;
  for (const auto& patch : object.patches)
    for (const auto& row : patch->controlGrid)
      for (Vec3* p : row) {
        if (!p || !near(*p, at, tolerance)) continue;
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
      }
  return out;
}

std::vector<SeamRow> seamRows(const PatchObject& object, float tolerance,
                              const std::function<bool(const Vec3*)>& involving) {
  struct Edge {
    const BezierPatch* patch;
    int side;
  };
  const auto point = [](const Edge& e, int k) {
    int r = 0, c = 0;
    edgePlace(e.side, k, r, c);
    return e.patch->controlGrid[r][c];
  };
  const auto inner = [](const Edge& e, int k) {
    int r = 0, c = 0;
    innerPlace(e.side, k, r, c);
    return e.patch->controlGrid[r][c];
  };
  std::vector<Edge> edges;
  std::vector<std::size_t> involved;  // the edges holding a point `involving` accepts, rising
  for (const auto& patch : object.patches) {
    if (!patch->hasAllControlPoints()) continue;
    for (int side = 0; side < 4; ++side) {
      const Edge e{patch.get(), side};
      bool collapsed = true;
      for (int k = 1; k < 4; ++k) collapsed = collapsed && near(*point(e, k), *point(e, 0), tolerance);
      if (collapsed) continue;
      bool accepted = !involving;
      for (int k = 0; k < 4 && !accepted; ++k) accepted = involving(point(e, k)) || involving(inner(e, k));
      if (accepted) involved.push_back(edges.size());
      edges.push_back(e);
    }
  }
  std::vector<SeamRow> rows;
  const auto pair = [&](const Edge& a, const Edge& b) {
    if (a.patch == b.patch) return;
    bool same = true, reversed = true;
    for (int k = 0; k < 4; ++k) {
      same = same && near(*point(a, k), *point(b, k), tolerance);
      reversed = reversed && near(*point(a, k), *point(b, 3 - k), tolerance);
    }
    if (!same && !reversed) return;
    for (int k = 0; k < 4; ++k) {
      const int kb = same ? k : 3 - k;
      rows.push_back({inner(a, k), point(a, k), point(b, kb), inner(b, kb)});
    }
  };
  // Every pair (i, j), i < j, with at least one involved edge, in the order of i then j.
  auto next = involved.begin();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const bool own = next != involved.end() && *next == i;
    if (own) ++next;
    if (own) {
      for (std::size_t j = i + 1; j < edges.size(); ++j) pair(edges[i], edges[j]);
    } else {
      for (auto j = next; j != involved.end(); ++j) pair(edges[i], edges[*j]);
    }
  }
  return rows;
}

void PatchPointDrag::begin(PatchObject& object, const std::vector<PatchPointRef>& grabbed, JointRule rule) {
  end();
  object_ = &object;
  rule_ = rule;
  const float tolerance = coincidenceTolerance(object);
  const auto addCoincident = [&object, tolerance](std::vector<Moved>& into, const Vec3& at) {
    for (Vec3* p : coincidentPoints(object, at, tolerance))
      if (!holds(into, p)) into.push_back({p, *p});
  };
  // 1. The grabbed points, each with the points at its place.
  for (const PatchPointRef& ref : grabbed)
    if (const Vec3* p = patchPoint(object, ref)) addCoincident(grabbed_, *p);

  // 2. The rule across the seams: the rows a grabbed point lies in (only the seams that hold
  // one are looked for).
  if (rule != JointRule::Free) {
    std::unordered_set<const Vec3*> held;
    for (const Moved& m : grabbed_) held.insert(m.point);
    const auto isHeld = [&held](const Vec3* p) { return held.count(p) != 0; };
    for (const SeamRow& row : seamRows(object, tolerance, isHeld)) {
      const bool seamGrabbed = holds(grabbed_, row.seamFirst) || holds(grabbed_, row.seamSecond);
      const bool beforeGrabbed = holds(grabbed_, row.before);
      const bool afterGrabbed = holds(grabbed_, row.after);
      if (seamGrabbed) {
        for (const Vec3* inner : {row.before, row.after})
          if (!holds(grabbed_, inner) && !holds(carried_, inner)) addCoincident(carried_, *inner);
        continue;
      }
      if (beforeGrabbed == afterGrabbed) continue;  // neither, or both move by the step
      Follower follower;
      follower.dragged = beforeGrabbed ? row.before : row.after;
      follower.seam = beforeGrabbed ? row.seamFirst : row.seamSecond;  // the dragged point's own patch
      Vec3* other = beforeGrabbed ? row.after : row.before;
      follower.otherStart = *other;
      const double span = distance(*follower.dragged, *follower.seam);
      follower.ratio = span > 0.0 ? distance(*other, *follower.seam) / span : 0.0;
      addCoincident(follower.copies, *other);
      followers_.push_back(std::move(follower));
    }
  }

  // 3. The patches any of those points belong to: the only ones a step re-tessellates.
  const auto touched = [this](const Vec3* p) {
    if (holds(grabbed_, p) || holds(carried_, p)) return true;
    return std::any_of(followers_.begin(), followers_.end(),
                       [p](const Follower& f) { return holds(f.copies, p); });
  };
  for (std::size_t k = 0; k < object.patches.size(); ++k) {
    bool any = false;
    for (const auto& row : object.patches[k]->controlGrid)
      for (const Vec3* p : row) any = any || (p && touched(p));
    if (any) patches_.push_back(static_cast<int>(k));
  }
}

Vec3 PatchPointDrag::moveBy(const Vec3& wanted) {
  if (!object_) return Vec3();
  // 1. The step, held so that every point it moves stays within the model's range.
  Vec3 step = isFinite(wanted) ? wanted : Vec3();
  float* axes[3] = {&step.x, &step.y, &step.z};
  for (int axis = 0; axis < 3; ++axis) {
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const std::vector<Moved>* list : {&grabbed_, &carried_})
      for (const Moved& m : *list) {
        const double v = axis == 0 ? m.start.x : axis == 1 ? m.start.y : m.start.z;
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
      }
    if (!any) continue;
    const double least = -static_cast<double>(kModelRange) - lo;
    const double most = static_cast<double>(kModelRange) - hi;
    if (least <= most) *axes[axis] = static_cast<float>(std::clamp(static_cast<double>(*axes[axis]), least, most));
  }
  heldAtBound_ = !(step == wanted);

  // 2. The grabbed and carried points by the step (each within the range to the last ulp).
  for (std::vector<Moved>* list : {&grabbed_, &carried_})
    for (Moved& m : *list) {
      const Vec3 to = m.start + step;
      *m.point = clampToModelRange(to);
      heldAtBound_ = heldAtBound_ || !(to == *m.point);
    }

  // 3. The points across the seams, from where the dragged and seam points are now.
  for (Follower& f : followers_) {
    const Vec3& dragged = *f.dragged;
    const Vec3& seam = *f.seam;
    Vec3 target = f.otherStart;
    if (rule_ == JointRule::Mirrored) {
      target = seam * 2.0f - dragged;
    } else if (distance(dragged, seam) > 0.0) {
      // In double precision, so that the point lands on the line to the float's rounding.
      const DVec3 s = toDVec3(seam);
      target = toVec3(s + (s - toDVec3(dragged)) * f.ratio);
    }
    target = clampToModelRange(target);
    const Vec3 shift = target - f.otherStart;
    for (Moved& m : f.copies) *m.point = clampToModelRange(m.start + shift);
  }

  // 4. The changed patches' meshes and the object's box.
  for (const int k : patches_) object_->patches[static_cast<std::size_t>(k)]->tessellate();
  object_->computeBounds();
  return step;
}

bool PatchPointDrag::moved() const {
  for (const std::vector<Moved>* list : {&grabbed_, &carried_})
    for (const Moved& m : *list)
      if (!(*m.point == m.start)) return true;
  for (const Follower& f : followers_)
    for (const Moved& m : f.copies)
      if (!(*m.point == m.start)) return true;
  return false;
}

void PatchPointDrag::end() {
  object_ = nullptr;
  grabbed_.clear();
  carried_.clear();
  followers_.clear();
  patches_.clear();
  heldAtBound_ = false;
}
