#pragma once
// What wkseval --trace prints about the strokes of a drawing once it has
// run: each live element's shape flags and the relations and junctions the
// recogniser's predicates find between every two of them.

#include <string>
#include <vector>

std::vector<std::string> DescribeStrokeRelations();
