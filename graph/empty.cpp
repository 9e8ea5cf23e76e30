// The graph library has no code yet; this keeps the target buildable.
namespace osk::graph {
int placeholder() { return 0; }
} // namespace osk::graph
