// Branches that leave the branch predictor without what a body taught it.
#ifndef ZORVIK_SRC_MEASURING_PREDICTOR_SCRUB_H
#define ZORVIK_SRC_MEASURING_PREDICTOR_SCRUB_H

namespace zorvik {
namespace measuring {

// Runs about 260,000 branches whose outcomes are random, so that the
// predictor's tables fill with patterns of no use to any body: a call timed
// right after it meets its input as if for the first time. Touches no memory
// a body uses. About a millisecond on a 2.5 GHz core, nearly all of it in
// mispredictions, which is what evicts the learnt patterns.
void ScrubBranchPredictor();

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_PREDICTOR_SCRUB_H
