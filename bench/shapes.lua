local Shape = {}
Shape.__index = Shape
function Shape.new(class) return setmetatable({ size = 0 }, class) end
function Shape:area() return 0 end
function Shape:grow(d) self.size = (self.size + d) % 50 end

local Square = setmetatable({}, { __index = Shape })
Square.__index = Square
function Square:area() return self.size * self.size end

local Triangle = setmetatable({}, { __index = Shape })
Triangle.__index = Triangle
function Triangle:area() return self.size * self.size // 2 end

local shapes, total = {}, 0
for i = 0, 59 do
  local kind = i % 3
  if kind == 0 then shapes[i] = Shape.new(Square)
  elseif kind == 1 then shapes[i] = Shape.new(Triangle)
  else shapes[i] = Shape.new(Shape) end
  shapes[i].size = i % 7 + 1
end

for _ = 1, 20000 do
  for i = 0, 59 do
    total = (total + shapes[i]:area()) % 1000003
    if i % 5 == 0 then shapes[i]:grow(3) end
  end
end
print(total)
