/*
 * Pins down two effects of parenting: an object's scene follows the root it hangs from, and
 * slash-separated paths are resolved name by name down the tree. MakeChild builds the trees; the
 * tests then compare scenes, path lookups and whole-scene listings, which come out parents first
 * with siblings in creation order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

GameObject* MakeChild(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform());
  return o;
}

TEST(Hierarchy, AWholeTreeMovesBetweenScenesWithItsRootOrUnderANewParent) {
  Engine engine;
  World& world = engine.world();
  GameObject* keeper = MakeChild("Keeper", nullptr);
  GameObject* hand = MakeChild("Hand", keeper);
  GameObject* ring = MakeChild("Ring", hand);
  Object::DontDestroyOnLoad(keeper);
  for (GameObject* o : {keeper, hand, ring}) EXPECT_EQ(o->scene(), &world.PersistentScene()) << o->name();

  GameObject* box = MakeChild("Box", nullptr);
  GameObject* lid = MakeChild("Lid", box);
  // Lid is never moved itself. It must arrive in the persistent scene because its parent Box now
  // hangs under Ring, which is already there.
  box->transform().SetParent(&ring->transform());
  EXPECT_EQ(lid->scene(), &world.PersistentScene());
  EXPECT_EQ(GameObject::Find("Keeper/Hand/Ring/Box/Lid"), lid);
  EXPECT_TRUE(world.ActiveScene().roots().empty());

  // Taken off its parent, an object becomes a root of the scene it is in now.
  box->transform().SetParent(nullptr);
  EXPECT_EQ(box->scene(), &world.PersistentScene());
  EXPECT_EQ(ring->transform().childCount(), 0);
  EXPECT_THAT(world.PersistentScene().AllObjects(), ElementsAre(keeper, hand, ring, box, lid));
}

TEST(Hierarchy, APathTriesEverySiblingOfTheNameInOrder) {
  Engine engine;
  GameObject* house = MakeChild("House", nullptr);
  GameObject* emptyRoom = MakeChild("Room", house);
  GameObject* room = MakeChild("Room", house);
  GameObject* door = MakeChild("Door", room);
  EXPECT_EQ(GameObject::Find("House/Room"), emptyRoom);
  // The first Room has no Door, so the lookup has to go back and try the second one; settling on
  // the first match would return null.
  EXPECT_EQ(GameObject::Find("House/Room/Door"), door);
  EXPECT_EQ(house->transform().Find("Room/Door"), &door->transform());
  EXPECT_EQ(house->transform().Find("Room/Window"), nullptr);
  EXPECT_THAT(engine.world().ActiveScene().AllObjects(), ElementsAre(house, emptyRoom, room, door));
}

}  // namespace
}  // namespace tiptoe
