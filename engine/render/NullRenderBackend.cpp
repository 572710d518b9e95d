/*
 * Counts the draws it is handed and keeps records of the mesh, instanced and line draws, while
 * particles and user interface lists are only counted. Each draw raises a counter for the current
 * frame and one in a running total. beginFrame clears the frame's counters and records; endFrame
 * does nothing, so they stay readable until the next beginFrame.
 */
#include "engine/render/NullRenderBackend.h"

namespace eng {

void NullRenderBackend::beginFrame(const FrameView& frame) {
  view_ = frame;
  // The settings pointer belongs to a scene that may be gone by the time a test looks.
  view_.settings = nullptr;
  frame_ = {};
  meshes_.clear();
  instanced_.clear();
  lines_.clear();
  ++frame_.frames;
  ++total_.frames;
}

void NullRenderBackend::drawMesh(const MeshDraw& draw) {
  ++frame_.meshDraws;
  ++total_.meshDraws;
  meshes_.push_back({draw.mesh, draw.material, draw.transform, {draw.blendWeights.begin(), draw.blendWeights.end()}});
}

void NullRenderBackend::drawInstanced(const InstancedDraw& draw) {
  ++frame_.instancedDraws;
  ++total_.instancedDraws;
  frame_.instances += static_cast<int64_t>(draw.transforms.size());
  total_.instances += static_cast<int64_t>(draw.transforms.size());
  // The draw's span is valid only during the call, so the record needs an owner for its
  // transforms. The shared list serves when the span starts at its first element: a span over 1023
  // of 1500 shared transforms qualifies.
  auto kept = draw.shared && draw.shared->data() == draw.transforms.data()
                  ? draw.shared
                  : std::make_shared<const std::vector<Mat4>>(draw.transforms.begin(), draw.transforms.end());
  instanced_.push_back({draw.mesh, draw.material, std::span<const Mat4>(kept->data(), draw.transforms.size()), kept});
}

void NullRenderBackend::drawLines(const LineDraw& draw) {
  ++frame_.lineDraws;
  ++total_.lineDraws;
  lines_.push_back({{draw.points.begin(), draw.points.end()}, draw.width, draw.color});
}

void NullRenderBackend::drawUi(const UiDrawList&) {
  ++frame_.uiDraws;
  ++total_.uiDraws;
}

void NullRenderBackend::drawParticles(const ParticleDraw& draw) {
  ++frame_.particleDraws;
  ++total_.particleDraws;
  frame_.particles += static_cast<int64_t>(draw.particles.size());
  total_.particles += static_cast<int64_t>(draw.particles.size());
}

bool NullRenderBackend::renderCubeMap(const CameraView&, const RenderSettings&, CubeMap&) {
  ++frame_.cubeMapRenders;
  ++total_.cubeMapRenders;
  return true;
}

}  // namespace eng
