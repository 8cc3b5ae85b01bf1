/*
 * Computes positions, rotations and scales by walking the parent chain on every call, and edits
 * the tree that the chain follows. Nothing is cached, so a change to an ancestor shows in the next
 * read. For UI objects the local position is not stored but derived from the anchors, and the
 * setters convert back into anchoredPosition. Parent and child links live in GameObject;
 * reparenting and reordering move the owning pointers between its lists or the scene's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace lb {

namespace {
const std::vector<std::unique_ptr<GameObject>>& Siblings(const GameObject* go) {
    return go->parent() ? go->parent()->children() : go->scene()->roots();
}

// The point of the parent's rectangle that the anchors and the pivot name, in the parent's
// local space; the origin for a parent without a rectangle.
Vec2 AnchorReference(const Transform& t, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
    const Transform* p = t.parent();
    if (!p || !p->isRect())
        return {};
    // With a parent 200 wide and pivot 0.5, r.x is -100; anchors 0 to 1 and an own pivot of 0.25
    // give a.x = 0.25 and a reference x of -50.
    const Rect r = static_cast<const RectTransform*>(p)->rect();
    const Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {r.x + r.width * a.x, r.y + r.height * a.y};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent())
        return;
    // IsChildOf counts the transform itself, so this also refuses making an object its own parent,
    // which would turn the upward walks into endless loops.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent refused: the new parent is a descendant");
        return;
    }
    // World values and the scene are read before detaching, because they depend on the old parent
    // chain.
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();
    Scene* scene = go->scene();

    // From here until the push_back below, this local pointer is the sole owner of the object.
    std::unique_ptr<GameObject> self = go->DetachSelf();
    if (newParent) {
        GameObject* p = newParent->gameObject();
        go->m_parent = p;
        go->m_scene = nullptr;
        p->m_children.push_back(std::move(self));
    } else {
        go->m_parent = nullptr;
        go->m_scene = scene;
        scene->m_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        const float pr = newParent ? newParent->rotationZ() : 0;
        // A world scale of 6 under a parent scale of 2 becomes 3; on an axis where the parent's
        // scale is 0, the world value is kept instead of dividing.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_scale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        m_euler.z = worldRot - pr;
        // Must follow the relinking, as it solves for the local position against the new parent.
        SetPosition(worldPos);
    }
    // Runs last so that activation hooks see the finished hierarchy and pose. A root counts as
    // having an active parent.
    go->PropagateActive(go->m_parent ? go->m_parent->activeInHierarchy() : true);
}

int Transform::childCount() const {
    return int(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children();
    if (index < 0 || index >= int(ch.size()))
        return nullptr;
    return ch[size_t(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const {
    for (auto& ch : gameObject()->children())
        if (ch->name() == name)
            return ch->transform();
    return nullptr;
}

void Transform::DestroyChildren() {
    // Destroy detaches the child at once, so index 0 names the next one on each pass.
    while (childCount() > 0)
        Object::Destroy(GetChild(0)->gameObject());
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(gameObject());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject())
            return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    // The accessors return const views of lists that are themselves mutable, and reordering needs
    // to write to them.
    auto& list = const_cast<std::vector<std::unique_ptr<GameObject>>&>(Siblings(go));
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to)
        return;
    // The index refers to the final order: moving A from 0 to 2 in A, B, C, D leaves B, C, D after
    // the erase and B, C, A, D after the insert.
    auto owned = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings(gameObject()).size()) - 1);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other)
            return true;
    return false;
}

Vec3 Transform::localPosition() const {
    if (!m_isRect)
        return m_localPosition;
    // Derived on each read, so the position follows changes to the parent's rectangle, the anchors
    // or the pivot.
    const Vec2 ref = AnchorReference(*this, m_anchorMin, m_anchorMax, m_pivot);
    return {ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, m_anchoredPosition.z};
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!m_isRect) {
        m_localPosition = p;
        return;
    }
    const Vec2 ref = AnchorReference(*this, m_anchorMin, m_anchorMax, m_pivot);
    m_anchoredPosition = {p.x - ref.x, p.y - ref.y, p.z};
}

Vec3 Transform::position() const {
    const Vec3 lp = localPosition();
    const Transform* p = parent();
    if (!p)
        return lp;
    const Vec2 w = p->localToWorld().Apply(lp.xy());
    // Depth is simply added up the chain; parent rotation and scale affect x and y only.
    return {w.x, w.y, p->position().z + lp.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vec2 l = p->worldToLocal().Apply(world.xy());
    SetLocalPosition({l.x, l.y, world.z - p->position().z});
}

float Transform::rotationZ() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent())
        r += t->m_euler.z;
    // The sum is not wrapped: 270 under 180 reads 450.
    return r;
}

void Transform::SetRotationZ(float degrees) {
    const Transform* p = parent();
    m_euler.z = degrees - (p ? p->rotationZ() : 0);
}

Vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation between the levels.
    Vec3 s = m_scale;
    for (const Transform* t = parent(); t; t = t->parent())
        s = Vec3::Scale(s, t->m_scale);
    return s;
}

Affine2 Transform::localToWorld() const {
    const Affine2 local = Affine2::TRS(localPosition().xy(), m_euler.z, m_scale.xy());
    const Transform* p = parent();
    // The parent's matrix goes on the left so that a point passes through the local transform
    // first and then outward to the root.
    return p ? p->localToWorld() * local : local;
}

}  // namespace lb
