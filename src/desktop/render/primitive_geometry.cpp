#include "desktop/render/primitive_geometry.h"

#include <cmath>
#include <numbers>

namespace tiptoe {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;  // around the round shapes
constexpr int kRings = 12;     // pole to pole on a sphere; each capsule cap gets half

class Builder {
 public:
  std::uint16_t Vertex(Vector3 position, Vector3 normal) {
    geometry_.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint16_t>(geometry_.vertices.size() - 1);
  }
  // Winds the triangle outward whichever order it came in; drops triangles without area
  // (the poles of a sphere).
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& v = geometry_.vertices;
    const Vector3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, face) < 1e-12f) return;
    const Vector3 outward = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
  }
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat rectangle: centre, two half-extent axes, facing `normal`.
  void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    Quad(Vertex(centre - u - v, normal), Vertex(centre + u - v, normal), Vertex(centre + u + v, normal),
         Vertex(centre - u + v, normal));
  }
  // Rings of vertices around the y axis, joined into a band; `rows` gives each ring's height,
  // radius and normal's vertical part.
  struct Row {
    float y, radius, normalY;
  };
  void Band(const std::vector<Row>& rows) {
    const auto first = static_cast<int>(geometry_.vertices.size());
    for (const Row& r : rows)
      for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
        const Vector3 around{std::cos(angle), 0, std::sin(angle)};
        const float horizontal = std::sqrt(std::max(0.0f, 1 - r.normalY * r.normalY));
        Vertex(around * r.radius + Vector3{0, r.y, 0}, around * horizontal + Vector3{0, r.normalY, 0});
      }
    for (std::size_t row = 0; row + 1 < rows.size(); ++row)
      for (int s = 0; s < kSegments; ++s) {
        const auto at = [&](std::size_t r, int k) { return static_cast<std::uint16_t>(first + static_cast<int>(r) * (kSegments + 1) + k); };
        Quad(at(row, s), at(row, s + 1), at(row + 1, s + 1), at(row + 1, s));
      }
  }
  // A flat disc at height y facing up (+1) or down (-1).
  void Disc(float y, float radius, float facing) {
    const std::uint16_t centre = Vertex({0, y, 0}, {0, facing, 0});
    std::vector<std::uint16_t> rim;
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
      rim.push_back(Vertex({std::cos(angle) * radius, y, std::sin(angle) * radius}, {0, facing, 0}));
    }
    for (int s = 0; s < kSegments; ++s) Triangle(centre, rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>(s) + 1]);
  }
  MeshGeometry Take() { return std::move(geometry_); }

 private:
  MeshGeometry geometry_;
};

// Rows of a hemisphere of `radius` centred at height `centreY`, from `fromLatitude` to
// `toLatitude` (radians, -pi/2 the bottom pole).
void Hemisphere(std::vector<Builder::Row>& rows, float radius, float centreY, float fromLatitude, float toLatitude, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float lat = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(i) / static_cast<float>(steps);
    rows.push_back({centreY + std::sin(lat) * radius, std::cos(lat) * radius, std::sin(lat)});
  }
}

MeshGeometry Box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n{0, 0, 0}, u{0, 0, 0}, v{0, 0, 0};
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      b.Face(n * 0.5f, u, v, n);
    }
  return b.Take();
}

MeshGeometry Sphere() {
  Builder b;
  std::vector<Builder::Row> rows;
  Hemisphere(rows, 0.5f, 0, -kPi / 2, kPi / 2, kRings);
  b.Band(rows);
  return b.Take();
}

MeshGeometry Capsule() {
  Builder b;
  std::vector<Builder::Row> rows;
  Hemisphere(rows, 0.5f, -0.5f, -kPi / 2, 0, kRings / 2);
  Hemisphere(rows, 0.5f, 0.5f, 0, kPi / 2, kRings / 2);
  b.Band(rows);
  return b.Take();
}

MeshGeometry Cylinder() {
  Builder b;
  b.Band({{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
  b.Disc(0.5f, 0.5f, 1);
  b.Disc(-0.5f, 0.5f, -1);
  return b.Take();
}

}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere();
    case PrimitiveMesh::Capsule: return Capsule();
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Plane: {
      Builder b;
      b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      return b.Take();
    }
    case PrimitiveMesh::Quad: {
      Builder b;
      b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      return b.Take();
    }
  }
  return {};
}

}  // namespace tiptoe
