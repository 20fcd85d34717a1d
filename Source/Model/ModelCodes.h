#pragma once

/** Codes shared by the model, the endpoints and the windows. */

/** Message direction of nodes and components: 1 out, 2 in, 3 both. */
using MessageDirection = int;

/** Address-instance side: 1 destination, 2 source. */
using AiDirection = int;

/** What a preset applies to: 1 one address, 2 one mapping entity, 3 the whole model. */
using PresetScope = int;

/** Which lane of a clip lane, clip or tuple: 1 the key lane, 2 the interpolated lane. */
using LaneChoice = int;
