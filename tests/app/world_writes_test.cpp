// The files Ctrl+E writes for what the scenes hold, read back as other programs read them:
// STL facets carry the normal of their winding and lie Z-up, closed pieces enclose a positive
// volume, every object keeps its own faces, and an empty scene writes nothing.

#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "geometry/meshes/outward_orientation.h"
#include "io/mesh_exporter.h"
#include "platform/window_system.h"
#include "corner_normals.h"
#include "scratch_directory.h"
#include "world_driver.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A bounding box that starts inside out, so the first point added sets both ends on each axis.
// With no points it stays at low = +infinity and high = -infinity.
struct Box {
  double low[3] = {INFINITY, INFINITY, INFINITY};
  double high[3] = {-INFINITY, -INFINITY, -INFINITY};
  void add(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
};

// The prepared mesh with its positions welded again, for counting open edges by position.
CleanMesh weldedAgain(const CleanMesh& mesh) {
  MeshSnapshot snapshot;
  snapshot.positions = mesh.positions;
  snapshot.triangles = mesh.triangles;
  return cleanSnapshot(snapshot);
}

// One scene set up as a user would have it before Ctrl+E.
struct Case {
  const char* name;
  std::size_t tab;
  std::function<void(WorldDriver&)> setUp;
  double closedVolume;  // the volume every object must enclose, when all are closed; else 0
                        // (-1: closed, of any positive volume)
};

// Gives each test a fake window and a scratch working directory holding copies of the patch files,
// so scenes find their data and the exports land where the test can count them.
class SceneExport : public ::testing::Test {
 protected:
  void SetUp() override {
    useFakeWindow(&window);
    // Has to come before the copying: the copies go to bare file names, which resolve against the
    // working directory.
    scratch.enter();
    for (const auto& entry : fs::directory_iterator(WORKBENCH_DATA_DIR)) {
      if (entry.path().extension() == ".bcbpf") fs::copy_file(entry.path(), entry.path().filename());
    }
  }
  // The installed pointer refers to a member of this fixture, so it is withdrawn before the
  // fixture is destroyed.
  void TearDown() override { useFakeWindow(nullptr); }
  FakeWindow window;
  ScratchDirectory scratch{"scene_export_test"};
};

const Case kCases[] = {
    {"the default objects", tabOf<ObjectEditScene>(), [](WorldDriver&) {}, 0.0},
    {"the cube alone", tabOf<ObjectEditScene>(),
     [](WorldDriver& d) {
       d.deleteEveryObject();
       d.click(&ObjectEditScene::addCubeButton);
     },
     27000.0},
    {"two coincident teapots", tabOf<ObjectEditScene>(),
     [](WorldDriver& d) {
       d.deleteEveryObject();
       d.click(&ObjectEditScene::addTeapotButton);
       d.click(&ObjectEditScene::addTeapotButton);
     },
     0.0},
    {"a cube and a teapot scaled through zero", tabOf<ObjectEditScene>(),
     [](WorldDriver& d) {
       d.deleteEveryObject();
       d.click(&ObjectEditScene::addCubeButton);
       d.click(&ObjectEditScene::addTeapotButton);
       for (auto& object : d.world().scene<ObjectEditScene>().objects) {
         object->scaleBy(1.0f, -0.5f, 1.0f);
         object->retessellate();
       }
     },
     0.0},
    {"the surface of revolution", tabOf<RevolutionScene>(), [](WorldDriver&) {}, 0.0},
    {"the Coons surface", tabOf<CoonsScene>(), [](WorldDriver&) {}, 0.0},
    {"the morphed teapot", tabOf<MorphScene>(), [](WorldDriver&) {}, 0.0},
    {"the teapot after a morph edit", tabOf<MorphScene>(),
     [](WorldDriver& d) {
       // Two lattice corners dragged sideways and up or down (Ctrl).
       const MorphScene& morph = d.read<MorphScene>();
       d.dragPoint(*morph.morphPoints[7], 60, -20);
       d.dragPoint(*morph.morphPoints[7], 0, -40, GLUT_ACTIVE_CTRL);
       d.dragPoint(*morph.morphPoints[0], -20, 30);
       d.dragPoint(*morph.morphPoints[0], 0, 30, GLUT_ACTIVE_CTRL);
     },
     0.0},
    {"a full turn with both ends on the axis at slice 7", tabOf<RevolutionScene>(),
     [](WorldDriver& d) {
       RevolutionScene& revolution = d.world().scene<RevolutionScene>();
       revolution.controlPoints[0]->position = Vec3(1.0f, -10.0f, 1.0f);
       revolution.controlPoints[6]->position = Vec3(1.0f, 70.0f, 1.0f);
       revolution.sliceAngle = 7;
       revolution.rebuildRequested = true;
       revolution.applyPendingRebuild();
     },
     -1.0},
};

TEST_F(SceneExport, EverySceneWritesFilesTrueToTheirReadersConventions) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    World world;
    world.selectTab(c.tab);
    WorldDriver drive(world, window);
    c.setUp(drive);
    world.update();
    const Scene& scene = world.activeScene();
    const std::vector<ExportObject> objects = scene.exportSurfaces();
    const ExportReport report = MeshExporter::write("case.off", objects);
    ASSERT_FALSE(report.empty);
    ASSERT_EQ(report.results.size(), 3u);
    for (const WriteResult& r : report.results) ASSERT_TRUE(r.ok) << r.fileName << ": " << r.reason;

    // What the objects are once cleaned on their own.
    std::vector<std::size_t> faces;
    Box offBox;
    for (const ExportObject& object : objects) {
      const CleanMesh clean = cleanSnapshot(object.mesh);
      if (!clean.triangles.empty()) faces.push_back(clean.triangles.size());
      for (const auto& t : clean.triangles) {
        for (std::int32_t v : t) {
          const Vec3& p = clean.positions[static_cast<std::size_t>(v)];
          offBox.add(p.x, p.y, p.z);
        }
      }
    }

    // Closed objects enclose a positive volume (the cube's is 30 x 30 x 30).
    // (Closed by position: the vertices split at creases are welded again for the count.)
    std::vector<std::string> names;
    const std::vector<CleanMesh> prepared = MeshExporter::prepare(objects, "case", names);
    ASSERT_EQ(prepared.size(), faces.size());
    for (const CleanMesh& object : prepared) {
      if (!openEdges(weldedAgain(object)).empty()) continue;
      EXPECT_GT(signedVolume(object.positions, object.triangles), 0.0);
    }
    if (c.closedVolume != 0.0) {
      for (const CleanMesh& object : prepared) {
        EXPECT_TRUE(openEdges(weldedAgain(object)).empty());
        if (c.closedVolume > 0.0) {
          EXPECT_NEAR(signedVolume(object.positions, object.triangles), c.closedVolume,
                      1e-3 * c.closedVolume);
        }
      }
    }
    // No vertex normal points against a face that uses it.
    for (const CleanMesh& object : prepared) EXPECT_LT(worstCornerDegrees(object), 90.0f);

    // glTF: one mesh per object with all of its faces.
    {
      Assimp::Importer importer;
      const aiScene* read = importer.ReadFile("case.glb", 0);
      ASSERT_NE(read, nullptr) << importer.GetErrorString();
      ASSERT_EQ(read->mNumMeshes, faces.size());
      for (unsigned m = 0; m < read->mNumMeshes; ++m) EXPECT_EQ(read->mMeshes[m]->mNumFaces, faces[m]);
    }
    // OBJ: one group per object.
    {
      Assimp::Importer importer;
      const aiScene* read = importer.ReadFile("case.obj", 0);
      ASSERT_NE(read, nullptr) << importer.GetErrorString();
      ASSERT_EQ(read->mNumMeshes, faces.size());
      for (unsigned m = 0; m < read->mNumMeshes; ++m) EXPECT_EQ(read->mMeshes[m]->mNumFaces, faces[m]);
    }
    // STL: one solid, every facet's normal that of its winding, the box turned Z-up.
    {
      Assimp::Importer importer;
      const aiScene* read = importer.ReadFile("case.stl", 0);
      ASSERT_NE(read, nullptr) << importer.GetErrorString();
      ASSERT_EQ(read->mNumMeshes, 1u);
      const aiMesh* mesh = read->mMeshes[0];
      std::size_t total = 0;
      for (std::size_t f : faces) total += f;
      ASSERT_EQ(mesh->mNumFaces, total);
      ASSERT_TRUE(mesh->HasNormals());
      Box stlBox;
      int against = 0;
      for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        ASSERT_EQ(face.mNumIndices, 3u);
        const aiVector3D& a = mesh->mVertices[face.mIndices[0]];
        const aiVector3D& b = mesh->mVertices[face.mIndices[1]];
        const aiVector3D& d = mesh->mVertices[face.mIndices[2]];
        const Vec3 winding = windingNormal({a.x, a.y, a.z}, {b.x, b.y, b.z}, {d.x, d.y, d.z});
        const aiVector3D& n = mesh->mNormals[face.mIndices[0]];
        if (n.x * winding.x + n.y * winding.y + n.z * winding.z < 0.9999f) ++against;
        for (unsigned k = 0; k < 3; ++k) {
          const aiVector3D& p = mesh->mVertices[face.mIndices[k]];
          stlBox.add(p.x, p.y, p.z);
        }
      }
      EXPECT_EQ(against, 0);
      const double turnedLow[3] = {offBox.low[0], -offBox.high[2], offBox.low[1]};
      const double turnedHigh[3] = {offBox.high[0], -offBox.low[2], offBox.high[1]};
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(stlBox.low[k], turnedLow[k], 1e-4);
        EXPECT_NEAR(stlBox.high[k], turnedHigh[k], 1e-4);
      }
    }
  }
}

TEST_F(SceneExport, TheCubesCornersCarryTheirFacesNormalsAndSmoothSeamsShareOne) {
  World world;
  WorldDriver drive(world, window);
  drive.deleteEveryObject();
  drive.click(&ObjectEditScene::addCubeButton);
  drive.click(&ObjectEditScene::addTeapotButton);
  world.update();
  std::vector<std::string> names;
  const std::vector<CleanMesh> prepared =
      MeshExporter::prepare(world.activeScene().exportSurfaces(), "prj2", names);
  ASSERT_EQ(names, (std::vector<std::string>{"Cube 1", "new_teapot"}));
  // The cube: every corner's normal is its face's (the edges stay crisp).
  EXPECT_LT(worstCornerDegrees(prepared[0]), 0.05f);  // float rounding of the faces only
  // The teapot: smooth across its patch seams (no normal far off its faces), split where its
  // pieces meet at an angle, none against its face.
  const float teapot = worstCornerDegrees(prepared[1]);
  EXPECT_LT(teapot, 90.0f);
  // Fewer vertices than corners: the smooth seams were welded, not split apart.
  EXPECT_LT(prepared[1].positions.size(), 3 * prepared[1].triangles.size() / 4);
}

TEST_F(SceneExport, EveryObjectIsNamedAsItsStepBody) {
  struct Scene {
    std::size_t tab;
    std::function<void(WorldDriver&)> setUp;
  };
  const Scene scenes[] = {
      {tabOf<RevolutionScene>(), [](WorldDriver&) {}},
      {tabOf<CoonsScene>(), [](WorldDriver&) {}},
      {tabOf<ObjectEditScene>(),
       [](WorldDriver& d) {
         for (int k = 0; k < 2; ++k) d.click(&ObjectEditScene::addTeapotButton);
         for (int k = 0; k < 2; ++k) d.click(&ObjectEditScene::addCubeButton);
       }},
      {tabOf<MorphScene>(), [](WorldDriver&) {}},
  };
  for (const Scene& c : scenes) {
    World world;
    world.selectTab(c.tab);
    WorldDriver drive(world, window);
    c.setUp(drive);
    world.update();
    std::vector<std::string> exported;
    for (const ExportObject& object : world.activeScene().exportSurfaces()) exported.push_back(object.name);
    std::vector<std::string> bodies;
    for (const ExactBody& body : world.activeScene().exactSurfaces().bodies) bodies.push_back(body.name);
    EXPECT_EQ(exported, bodies);
    EXPECT_FALSE(exported.empty());
  }
}

TEST_F(SceneExport, TwoCoincidentTeapotsKeepEveryFaceOfBoth) {
  World world;
  WorldDriver drive(world, window);
  drive.deleteEveryObject();
  drive.click(&ObjectEditScene::addTeapotButton);
  const std::vector<MeshSnapshot> one = snapshotsOf(drive.read<ObjectEditScene>().exportObjects());
  drive.click(&ObjectEditScene::addTeapotButton);
  const std::vector<MeshSnapshot> two = snapshotsOf(drive.read<ObjectEditScene>().exportObjects());
  const std::vector<CleanMesh> single = MeshExporter::prepare(one);
  const std::vector<CleanMesh> both = MeshExporter::prepare(two);
  ASSERT_EQ(single.size(), 1u);
  ASSERT_EQ(both.size(), 2u);
  for (const CleanMesh& teapot : both) {
    EXPECT_EQ(teapot.triangles.size(), single[0].triangles.size());
    EXPECT_EQ(teapot.positions.size(), single[0].positions.size());
  }
}

TEST_F(SceneExport, AnEmptySceneWritesAndReplacesNoFile) {
  World world;
  WorldDriver drive(world, window);
  drive.deleteEveryObject();
  for (const char* name : {"case.glb", "case.obj", "case.stl"}) {
    std::ofstream(name) << "earlier\n";
  }
  const ExportReport report = MeshExporter::write("case.off", snapshotsOf(drive.read<ObjectEditScene>().exportObjects()));
  EXPECT_TRUE(report.empty);
  EXPECT_TRUE(report.results.empty());
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    if (entry.path().extension() == ".bcbpf") {
      ++entries;
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "earlier") << entry.path();
    ++entries;
  }
  EXPECT_EQ(entries, 3u + 5u);  // and the five patch files
}

}  // namespace
